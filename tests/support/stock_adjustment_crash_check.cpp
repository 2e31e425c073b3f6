/*
 * Compares the adjustments in the stock journal with the steps a killed process had begun. Both
 * entry points count through checkAdjustments, which remembers in checked_ how far it has read.
 * afterKill accepts the last step as either done or absent; finish then runs it if absent and
 * requires the full count, which becomes the base for a round that reports no step.
 */
#include "support/stock_adjustment_crash_check.h"

#include <nlohmann/json.hpp>

#include "domain/baza_sql.h"
#include "domain/inventar/ingrediente.h"

namespace velmora::testing {

using nlohmann::json;

std::int64_t StockAdjustmentCrashCheck::checkAdjustments(CrashReport& report) {
    // Rows in id order stand for steps 1, 2, 3 and so on, so the offset skips those already
    // compared. With checked_ at 3 and two new rows, they are held to steps 4 and 5, and 5 is
    // returned. SQLite takes OFFSET only after a LIMIT, and -1 means no limit.
    const json rows = bazaDeDate().select(
        "SELECT ingredient_id, cantitate, referinta FROM miscari_stoc WHERE tip = 'ajustare' "
        "ORDER BY id LIMIT -1 OFFSET $1",
        json::array({checked_}));
    std::int64_t step = checked_;
    for (const json& row : rows) {
        ++step;
        const CrashAdjustment expected = crashAdjustment(scenario_, step);
        if (row.at("ingredient_id") != expected.ingredient_id ||
            row.at("cantitate").get<double>() != expected.cantitate ||
            row.at("referinta") != kReferintaAjustare) {
            report.inconsistency("adjustment " + std::to_string(step) + " journaled as " +
                                 row.dump());
        }
    }
    checked_ = step;
    return step;
}

void StockAdjustmentCrashCheck::afterKill(std::optional<std::int64_t> lastStep,
                                          CrashReport& report) {
    const std::int64_t journaled = checkAdjustments(report);
    const std::int64_t begun = lastStep.value_or(stepsDone_);
    // The kill may fall before or after the last commit: with 7 begun, 6 or 7 rows pass, while 5
    // or 8 are reported.
    if (journaled != begun && journaled != begun - 1) {
        report.inconsistency(std::to_string(journaled) + " adjustments journaled after step " +
                             std::to_string(begun) + " had begun");
    }
}

void StockAdjustmentCrashCheck::finish(std::optional<std::int64_t> lastStep, CrashReport& report) {
    const std::int64_t begun = lastStep.value_or(stepsDone_);
    // Only a missing row is made up for; running a step already journaled would apply it twice.
    if (checkAdjustments(report) == begun - 1) {
        runCrashStep(CrashOperation::StockAdjustment, scenario_, begun);
        ++report.stepsFinishedAfterKill;
    }
    if (const std::int64_t journaled = checkAdjustments(report); journaled != begun) {
        report.inconsistency(std::to_string(journaled) + " adjustments journaled once step " +
                             std::to_string(begun) + " was finished");
    }
    stepsDone_ = begun;
}

}  // namespace velmora::testing
