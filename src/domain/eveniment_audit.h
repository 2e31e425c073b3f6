#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "domain/baza_sql.h"
#include "domain/instructiune_sql.h"
#include "store/connection_string.h"

namespace velmora {

// One thing that matters, done at this terminal, as the audit log keeps it. The log is written
// in the same transaction as the change it tells of, so there is never one without the other.
struct EvenimentAudit {
    std::string actiune;                                   // "produs_salvat", "setare", …
    std::string entitate;                                  // to what: "produs", "setare", …
    std::optional<std::string> entitateId = std::nullopt;  // which one
    std::optional<nlohmann::json> inainte = std::nullopt;  // the row before; none for a new one
    std::optional<nlohmann::json> dupa = std::nullopt;     // the row after; none for one removed
    std::optional<std::string> motiv = std::nullopt;
    // Who approved it with their PIN, if anyone.
    std::optional<std::int64_t> aprobatorId = std::nullopt;
    // Who acted, when it is not the person logged in here (a login is its own person's act).
    std::optional<std::int64_t> actorId = std::nullopt;
    // For a row the same transaction inserts, whose id is known only there: an expression
    // giving it (idInseratIn), used in place of entitateId. Written by instructiuniAudit only.
    std::optional<InstructiuneSql> idDinTranzactie = std::nullopt;
};

// The id of the row the transaction has just inserted into `tabel` (a name written in the code,
// never data): on SQLite the newest, since the transaction holds the write lock from its start
// and no other row can come in between; on PostgreSQL the one this session's insert drew.
InstructiuneSql idInseratIn(const char* tabel);

// The two statements that add `eveniment` to the log, for the engine `motor`, and their values.
// They take the head of the chain first (on PostgreSQL its row lock lines terminals up; on
// SQLite the writer already holds the file), then add the row after it. Placed inside a
// transaction they write the event with the change or not at all; with a `conditie` (SQL over
// the caller's own placeholders) only when it holds.
struct InstructiuniAudit {
    std::string text;       // "UPDATE …; INSERT …; ", placeholders from $primulParametru on
    nlohmann::json valori;  // their values, in order
};

// The event as this terminal writes it now: its local time, its name and the person logged in.
InstructiuniAudit instructiuniAudit(const EvenimentAudit& eveniment, store::Engine motor,
                                    std::size_t primulParametru,
                                    const std::string& conditie = "1 = 1");

// The same two statements for an event without idDinTranzactie, which read the same on both
// engines: the text (without a final "; ") and, apart, its 11 values appended to `valori`.
std::string textEveniment(int primul, const std::string& conditie = "1 = 1");
void adaugaValoriEveniment(nlohmann::json& valori, const EvenimentAudit& eveniment);

// Runs `schimbare` (statements for db's engine, numbered from $1 with `valori`) and the events
// after it, in one transaction. Throws HostError; a failure at any statement leaves neither the
// change nor its events.
void executaCuEvenimente(const BazaSql& db, const std::string& schimbare, nlohmann::json valori,
                         const std::vector<EvenimentAudit>& evenimente);

// Writes one event in a transaction of its own. Throws HostError.
void scrieEveniment(const EvenimentAudit& eveniment);

// The first row `interogare` answers, as a JSON object; none when it answers no row. For the
// row as it is before a change.
std::optional<nlohmann::json> primulRand(const BazaSql& db, const std::string& interogare,
                                         const nlohmann::json& valori);

}  // namespace velmora
