#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/baza_sql.h"
#include "domain/imprimanta.h"

namespace velmora {

// The print jobs of kept kitchen tickets, as the print worker takes them. Each station's jobs go
// out one at a time in the order they were kept, so a slip never reaches the kitchen before the
// ticket it speaks of. A terminal holds a job for a lease: one that stops holding it before it
// finished (a crash, a lost machine) leaves the job unconfirmed, never sent again by itself.

// A job a terminal holds, with what it needs to send it.
struct LucrareBucatarie {
    std::int64_t id = 0;
    std::optional<std::int64_t> statieId;
    std::string statieNume;
    std::vector<std::uint8_t> octeti;
    std::string redirectionatDeLa;  // the station it was meant for, when it is sent elsewhere
};

// How long a terminal holds a job: well beyond the longest send (two printers' connection,
// status, bytes and proof waits).
inline constexpr int kSecundeLucru = 60;
// The limit past which a job waiting is not printed without a person (setting, minutes).
inline constexpr char kTermenBonuriMinute[] = "bonuri_bucatarie_termen_minute";
inline constexpr int kTermenBonuriImplicit = 10;

// The station keys (a station's id, 0 for the kitchen printer of the settings) with jobs to send.
std::vector<std::int64_t> statiiCuLucrari(const BazaSql& db);

// Before taking jobs: jobs held past their lease (or, at `pornire`, held by this terminal's
// earlier run) become unconfirmed, and jobs waiting past the limit become late.
void curataCoada(const BazaSql& db, const std::string& terminal, bool pornire);

// Takes the station's oldest job when it is due (waiting, or failed and its retry time come);
// none while that job is held or not due, or when there is none.
std::optional<LucrareBucatarie> revendicaLucrare(const BazaSql& db, std::int64_t statie,
                                                 const std::string& terminal);

// Records how the send ended, while the terminal still holds the job: printed (the pieces it
// carries count as sent, in the same transaction), failed (tried again later, waiting longer
// each time) or unconfirmed. `catreRezerva` says the backup printer took it, so it was
// redirected from its station.
void incheieLucrare(const BazaSql& db, const LucrareBucatarie& lucrare, const std::string& terminal,
                    const TiparireLucrare& tiparire, bool catreRezerva);

// SQL: the pieces ticket `bon` carries count as sent, never past a line's quantity, on an order
// still open, when `conditie` holds. A ticket is printed once, so its pieces count once.
std::string sqlMarcheazaTrimise(const std::string& bon, const std::string& conditie,
                                store::Engine motor);

// The seconds before the next try after `incercari` failed ones: 5, 10, 20, 40, then 60.
int secundePanaLaReincercare(std::int64_t incercari);

}  // namespace velmora
