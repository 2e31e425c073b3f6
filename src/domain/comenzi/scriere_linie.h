#pragma once

#include <chrono>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "domain/baza_sql.h"
#include "domain/comenzi/scriere_intrerupta.h"

namespace velmora {

// One write to an order's lines whose outcome is never guessed. SQLite answers every write in
// the same process, so there it is a plain execute. On PostgreSQL the write stores a token with
// it (cuJeton); when its connection breaks before the answer, the terminal asks the database
// about the token, reconnecting for a while, and the write fails with ScriereIntrerupta saying
// whether it took effect. An answer still not known is remembered for the order: the next line
// write on it asks first and is itself not made, so a second tap never doubles a piece blindly.
class ScriereLinie {
  public:
    // How long a lost answer is asked about before "not known" (10 s): a server restarting
    // abruptly is back well within it.
    static constexpr std::chrono::milliseconds kFereastraImplicita{10000};

    // Throws ScriereIntrerupta when an earlier write to the order is still not confirmed: it is
    // asked about once, and the message says what is known now.
    ScriereLinie(BazaSql db, std::int64_t comandaId, Fapta fapta);

    // Runs the write, its engine's text with `valori`, and answers the rows it wrote. The
    // PostgreSQL text is a cuJeton form whose token is the parameter after the last of `valori`.
    ExecuteResult executa(const InstructiuneSql& scriere, nlohmann::json valori) const;

    // Tests shorten the time spent asking; zero asks once.
    static void setFereastraConfirmarii(std::chrono::milliseconds fereastra);

  private:
    BazaSql db_;
    std::int64_t comandaId_;
    Fapta fapta_;
};

}  // namespace velmora
