#pragma once

#include <string>

#include "domain/host_error.h"

namespace velmora {

// What a tap on the order screen does to the order's lines.
enum class Fapta {
    Adaugare,  // a piece added (a line grown or a new line)
    Scoatere,  // a piece taken off (a line shrunk or its last piece deleted)
};

// What the database answered, asked after a write whose own answer was lost.
enum class Confirmare {
    Scrisa,       // it took effect
    Nescrisa,     // it did not, and now never will
    Necunoscuta,  // the database could not be asked yet
};

// A line write whose connection broke before its answer came: the message tells the waiter that
// the connection dropped and whether the piece was added (or taken off), or that this is not
// known yet. The screen shows it beside the lines as read back.
class ScriereIntrerupta : public HostError {
  public:
    ScriereIntrerupta(Fapta fapta, Confirmare confirmare);

    Fapta fapta() const { return fapta_; }
    Confirmare confirmare() const { return confirmare_; }

    // The text the screen shows for that outcome.
    static std::string mesaj(Fapta fapta, Confirmare confirmare);

  private:
    Fapta fapta_;
    Confirmare confirmare_;
};

}  // namespace velmora
