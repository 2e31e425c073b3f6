#include "domain/comenzi/jeton_scriere.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <random>

namespace velmora {

namespace {

using nlohmann::json;

// The same text on both engines; only a shared database ever asks.
constexpr const char* kOpresteJetonul =
    "INSERT INTO jetoane_scriere (jeton, scrisa) VALUES ($1, 0) ON CONFLICT (jeton) DO NOTHING";
constexpr const char* kCitesteJetonul = "SELECT scrisa FROM jetoane_scriere WHERE jeton = $1";

// Tokens are stamped in UTC, so a week is a week across a change of the clocks.
const InstructiuneSql kStergeVechi{
    "DELETE FROM jetoane_scriere WHERE creat_la < datetime('now', '-7 days')",
    "DELETE FROM jetoane_scriere WHERE creat_la < to_char(now() AT TIME ZONE 'UTC' - interval "
    "'7 days', 'YYYY-MM-DD HH24:MI:SS')"};

// True once a day per database and terminal.
bool eVremeaCuratarii(const std::string& baza) {
    using Ceas = std::chrono::steady_clock;
    static std::mutex lock;
    static std::map<std::string, Ceas::time_point> ultimele;
    std::lock_guard paza(lock);
    const Ceas::time_point acum = Ceas::now();
    auto [ultima, noua] = ultimele.try_emplace(baza, acum);
    if (!noua && acum - ultima->second < std::chrono::hours(24)) {
        return false;
    }
    ultima->second = acum;
    return true;
}

}  // namespace

std::string cuJeton(const std::string& scriere, int numar) {
    // A reading at the top, not the insert: one round trip, as the write alone took, with no
    // question about an inserted row's id after it.
    return "WITH scrisa AS (" + scriere + " RETURNING 1), jeton AS (INSERT INTO jetoane_scriere " +
           "(jeton, scrisa) SELECT $" + std::to_string(numar) +
           "::text, 1 FROM scrisa) SELECT COUNT(*) AS scrise FROM scrisa";
}

Confirmare confirmaJeton(const BazaSql& db, const std::string& jeton) {
    // Two statements, so the reading sees what the stopping waited for: a write holding the
    // token's slot is waited for and its outcome read, not the state before it.
    db.execute(kOpresteJetonul, json::array({jeton}));
    const store::Rows randuri = db.select(kCitesteJetonul, json::array({jeton}));
    if (randuri.empty()) {  // removed as old between the two: nothing is known any more
        throw HostError("write token " + jeton + " is gone");
    }
    return randuri.at(0).at("scrisa") == 1 ? Confirmare::Scrisa : Confirmare::Nescrisa;
}

void curataJetoaneVechi(const BazaSql& db) {
    if (db.engine() != store::Engine::postgres || !eVremeaCuratarii(db.path())) {
        return;
    }
    try {
        db.execute(kStergeVechi);
    } catch (const HostError&) {
        // The opening goes on; the old tokens wait for the next try.
    }
}

}  // namespace velmora
