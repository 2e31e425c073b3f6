#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "domain/comenzi/linie_comanda.h"
#include "domain/comenzi/mutare_bucati.h"

namespace velmora {

// The pieces chosen in the order screen's "Mută produse" panel, by line. A choice never holds more
// pieces than its line as last read, so a line that shrank or went (another terminal, a minus
// tap) takes its choice down with it. The order screen runs the move on its serial lane.
class PanouMutareBucati {
  public:
    std::int64_t alese(std::int64_t linieId) const;
    std::int64_t totalAlese() const;
    // One more piece of the line, up to the whole line.
    void adaugaUna(const LinieComanda& linie);
    void alegeToata(const LinieComanda& linie);
    void scadeUna(const LinieComanda& linie);
    // The lines as read again: choices of lines gone are dropped, the others capped.
    void potriveste(const std::vector<LinieComanda>& linii);
    void goleste() { alese_.clear(); }
    // What goes to the domain, in the order of the line ids.
    std::vector<BucatiDeMutat> bucati() const;

    // A move or a merge asked from the panel has not answered yet.
    bool inLucru() const { return inLucru_; }
    void setInLucru(bool inLucru) { inLucru_ = inLucru; }

  private:
    std::map<std::int64_t, std::int64_t> alese_;
    bool inLucru_ = false;
};

}  // namespace velmora
