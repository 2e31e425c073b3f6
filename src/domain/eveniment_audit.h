#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace velmora {

// One event of the audit log, as the action that causes it describes it.
struct EvenimentAudit {
    std::string actiune;
    std::string entitate;
    std::optional<std::string> entitateId = std::nullopt;
    std::optional<nlohmann::json> inainte = std::nullopt;
    std::optional<nlohmann::json> dupa = std::nullopt;
    std::optional<std::string> motiv = std::nullopt;
    std::optional<std::int64_t> aprobatorId = std::nullopt;
    // Who acted, when it is not the person logged in here (a login is its own person's act).
    std::optional<std::int64_t> actorId = std::nullopt;
};

// The two statements that append an event inside the caller's transaction, written the same for
// both engines, with placeholders from $`primul` on. With a `conditie` (SQL over the caller's own
// placeholders) the event is written only when it holds.
std::string textEveniment(int primul, const std::string& conditie = "1 = 1");

// Appends the placeholders' values for `eveniment` to `valori`.
void adaugaValoriEveniment(nlohmann::json& valori, const EvenimentAudit& eveniment);

// Writes one event in a transaction of its own.
void scrieEveniment(const EvenimentAudit& eveniment);

}  // namespace velmora
