/*
 * Checks goods receipts after a crash run by pairing the nth stored receipt, in id order, with
 * step n of the scenario. checkReceipts() compares the lines and journal rows of each receipt not
 * yet seen with what its step should have written, and returns how many receipts are stored.
 * afterKill() accepts the last begun step as either stored or absent, while finish() runs an
 * absent one again and then requires it. The counters checked_ and stepsDone_ carry over between
 * rounds.
 */
#include "support/goods_receipt_crash_check.h"

#include <nlohmann/json.hpp>

#include "domain/baza_sql.h"

namespace velmora::testing {

using nlohmann::json;

std::int64_t GoodsReceiptCrashCheck::checkReceipts(CrashReport& report) {
    const BazaSql db = bazaDeDate();
    // The offset skips receipts that earlier calls checked: with checked_ at 3, the first row read
    // belongs to step 4.
    const json receipts = db.select("SELECT id, numar FROM niruri ORDER BY id LIMIT -1 OFFSET $1",
                                    json::array({checked_}));
    std::int64_t step = checked_;
    for (const json& receipt : receipts) {
        ++step;
        const std::string numar = receipt.at("numar").get<std::string>();
        if (numar != crashNirNumber(step)) {
            report.inconsistency("receipt " + receipt.at("id").dump() + " is " + numar + ", step " +
                                 std::to_string(step) + " was expected");
            // The step has already been counted, so the receipts after a misnamed one still line
            // up with their own steps.
            continue;
        }
        std::vector<LinieNir> stored;
        for (const json& line : db.select("SELECT ingredient_id, cantitate, pret_unitar_bani "
                                          "FROM nir_linii WHERE nir_id = $1 ORDER BY id",
                                          json::array({receipt.at("id")}))) {
            stored.push_back({line.at("ingredient_id").get<std::int64_t>(),
                              line.at("cantitate").get<double>(),
                              line.at("pret_unitar_bani").get<std::int64_t>()});
        }
        std::vector<LinieNir> journaled;
        for (const json& row :
             db.select("SELECT ingredient_id, cantitate FROM miscari_stoc WHERE tip = 'intrare' "
                       "AND referinta = $1 ORDER BY id",
                       json::array({referintaNir(numar)}))) {
            journaled.push_back({row.at("ingredient_id").get<std::int64_t>(),
                                 row.at("cantitate").get<double>(), 0});
        }
        std::vector<LinieNir> expected = crashNirLines(scenario_, step);
        if (stored != expected) {
            report.inconsistency("receipt " + numar + " does not hold its lines");
        }
        // The journal query reads no price, so prices are zeroed on both sides, but only after the
        // stored lines have been compared with them.
        for (LinieNir& line : expected) {
            line.pret_unitar_bani = 0;
        }
        if (journaled != expected) {
            report.inconsistency("receipt " + numar + " does not have its journal rows");
        }
    }
    checked_ = step;
    return step;
}

void GoodsReceiptCrashCheck::afterKill(std::optional<std::int64_t> lastStep, CrashReport& report) {
    const std::int64_t stored = checkReceipts(report);
    const std::int64_t begun = lastStep.value_or(stepsDone_);
    // If step 7 had begun, 7 receipts mean that it was saved before the kill and 6 that it was
    // not; any other count is a lost or extra receipt.
    if (stored != begun && stored != begun - 1) {
        report.inconsistency(std::to_string(stored) + " receipts stored after step " +
                             std::to_string(begun) + " had begun");
    }
}

void GoodsReceiptCrashCheck::finish(std::optional<std::int64_t> lastStep, CrashReport& report) {
    const std::int64_t begun = lastStep.value_or(stepsDone_);
    // Only a step that left no receipt is run again, since repeating a stored one would add a
    // second.
    if (checkReceipts(report) == begun - 1) {
        runCrashStep(CrashOperation::GoodsReceipt, scenario_, begun);
        ++report.stepsFinishedAfterKill;
    }
    if (const std::int64_t stored = checkReceipts(report); stored != begun) {
        report.inconsistency(std::to_string(stored) + " receipts stored once step " +
                             std::to_string(begun) + " was finished");
    }
    // Used as the begun step in a later round that reports no last step.
    stepsDone_ = begun;
}

}  // namespace velmora::testing
