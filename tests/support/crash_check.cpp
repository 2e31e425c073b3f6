/*
 * Checks the current database after a kill, through SQLite's own checks and one comparison of
 * stock with its journal. Each broken rule goes to the report and the checks carry on, so one call
 * can record several.
 */
#include "support/crash_check.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "domain/baza_sql.h"

namespace velmora::testing {

void checkDatabaseConsistency(CrashReport& report) {
    const BazaSql db = bazaDeDate();
    const nlohmann::json integritate = db.select("PRAGMA integrity_check");
    // A sound file gives exactly one row saying "ok".
    if (integritate.size() != 1 || integritate.at(0).at("integrity_check") != "ok") {
        report.inconsistency("integrity_check: " + integritate.dump());
    }
    const nlohmann::json referinte = db.select("PRAGMA foreign_key_check");
    if (!referinte.empty()) {
        report.inconsistency("foreign_key_check: " + referinte.dump());
    }
    // COALESCE makes an ingredient without journal rows sum to 0, so any stock it has is reported.
    const nlohmann::json stocuri = db.select(
        "SELECT i.id, i.stoc, COALESCE((SELECT SUM(m.cantitate) FROM miscari_stoc m WHERE "
        "m.ingredient_id = i.id), 0) AS jurnal FROM ingrediente i ORDER BY i.id");
    for (const nlohmann::json& rand : stocuri) {
        const double stoc = rand.at("stoc").get<double>();
        const double jurnal = rand.at("jurnal").get<double>();
        // Quantities such as 0.05 have no exact binary form, so sums may differ in their last
        // digits.
        if (std::abs(stoc - jurnal) > 1e-6) {
            report.inconsistency("ingredient " + rand.at("id").dump() + " has stock " +
                                 std::to_string(stoc) + " but its journal sums to " +
                                 std::to_string(jurnal));
        }
    }
}

}  // namespace velmora::testing
