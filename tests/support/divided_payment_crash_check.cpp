/*
 * Checks, against the database and the receipt texts, what a killed worker left of its divided
 * payments, then finishes the payments still open and checks again. Both entry points end in
 * checkOrders, which first refreshes receipts_ and recipes_ and then hands each order to
 * checkParts or checkWhole; these two read that shared state, so they cannot run on their own.
 * Findings go into the CrashReport instead of stopping the run. firstOpen_ carries over from one
 * check to the next and limits both the orders read and the receipts collected. The retry repeats
 * the division of the step cut short, computed again from its number.
 */
#include "support/divided_payment_crash_check.h"

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "domain/baza_sql.h"
#include "domain/comenzi/bon_fiscal.h"
#include "domain/comenzi/carte_comenzi.h"
#include "domain/comenzi/parti_nota.h"
#include "domain/comenzi/plata.h"
#include "domain/comenzi/plata_parte.h"
#include "domain/host_error.h"
#include "domain/json_rand.h"

namespace velmora::testing {

using nlohmann::json;

namespace {

// Keeps SQL NULL apart from an empty text: the checks below read an absent method or receipt name
// as "not recorded yet".
std::optional<std::string> textOrNone(const store::Row& row, const char* column) {
    const json& value = row.at(column);
    return value.is_null() ? std::nullopt : std::optional(value.get<std::string>());
}

// Read as binary so that the comparison with the expected receipt is byte for byte. A file that is
// empty or cannot be opened gives an empty text, which still counts as one receipt and then fails
// that comparison.
std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The receipt name recorded on the order, or on its part `numar`.
std::string receiptName(std::int64_t comandaId, std::optional<std::int64_t> numar = std::nullopt) {
    // Parts keep their receipt name in a table of their own, so the presence of `numar` picks the
    // query as well as its parameters.
    const store::Rows rows =
        numar ? bazaDeDate().select(
                    "SELECT bon_fiscal FROM parti_nota WHERE comanda_id = $1 AND numar = $2",
                    json::array({comandaId, *numar}))
              : bazaDeDate().select("SELECT bon_fiscal FROM comenzi WHERE id = $1",
                                    json::array({comandaId}));
    // A missing row and a NULL name both come back as an empty string.
    return rows.empty() ? std::string() : textOrNone(rows.at(0), "bon_fiscal").value_or("");
}

}  // namespace

// The connector is borrowed and may be null; when given, it has to outlive this check.
DividedPaymentCrashCheck::DividedPaymentCrashCheck(CrashOperation operation,
                                                   std::filesystem::path fiscalFolder,
                                                   ConectorFiscal* conector)
    : operation_(operation), fiscalFolder_(std::move(fiscalFolder)), conector_(conector) {}

// The step number is not needed, because the check goes by what the database holds. With `settled`
// false, a receipt recorded but not yet paid is counted as cut short, not reported.
void DividedPaymentCrashCheck::afterKill(std::optional<std::int64_t>, CrashReport& report) {
    checkOrders(report, false);
}

// Retries every open order that has at least one line; an order without lines has nothing to cash.
// The division is derived from the last announced step, the one the kill may have interrupted, or
// from the order's id when no step was announced.
void DividedPaymentCrashCheck::finish(std::optional<std::int64_t> lastStep, CrashReport& report) {
    const store::Rows open = bazaDeDate().select(
        "SELECT c.id, m.nume FROM comenzi c JOIN mese m ON m.id = c.masa_id WHERE c.status = "
        "'deschisa' AND EXISTS (SELECT 1 FROM comenzi_linii WHERE comanda_id = c.id) ORDER BY "
        "c.id");
    for (const store::Row row : open) {
        const std::int64_t id = json_rand::intreg(row, "id");
        const std::string masa = json_rand::text(row, "nume");
        // Another person at another terminal: no memory of the attempt cut short, and no other
        // attempt under way to wait for.
        Incasare incasare;
        // A HostError becomes the message reported for this order, and the loop goes on to the
        // next one. Other exceptions pass through and end the check.
        try {
            if (operation_ == CrashOperation::SharePayment) {
                // The same step number and the same total give the same shares as the interrupted
                // attempt, so the retry asks for the split that may already be recorded.
                const std::vector<PlataBon> shares =
                    crashShares(lastStep.value_or(id), totalComanda(citesteLinii(id)));
                incasare = answered(
                    incaseazaComanda(id, masa, shares, std::nullopt, std::chrono::milliseconds(0)),
                    [&] { return receiptName(id); },
                    [&](bool printed) { return confirmaBonFiscal(id, masa, printed); });
            } else {
                incasare = finishParts(id, masa, lastStep.value_or(id));
            }
        } catch (const HostError& failure) {
            incasare.eroare = failure.what();
        }
        if (!incasare.incasata) {
            report.inconsistency("cashing order " + std::to_string(id) +
                                 " again failed: " + incasare.eroare);
        }
        ++report.stepsFinishedAfterKill;
    }
    // After the retries no receipt may remain recorded and unpaid, so what afterKill merely
    // counted is an inconsistency here.
    checkOrders(report, true);
}

// Picks up the division wherever the kill left it: creates the parts if there are too few, moves
// only the missing pieces, sets the tips, then cashes the unpaid parts in plan order. Each stage
// compares the plan with what is stored first, so work already done is not repeated.
Incasare DividedPaymentCrashCheck::finishParts(std::int64_t comandaId, const std::string& masa,
                                               std::int64_t n) {
    const std::vector<LinieComanda> linii = citesteLinii(comandaId);
    std::int64_t bucati = 0;
    for (const LinieComanda& linie : linii) {
        bucati += linie.cantitate;
    }
    // The plan depends on the number of pieces over all lines, not on the number of lines: lines
    // of 2 and 3 pieces are planned as 5.
    const std::vector<CrashPart> plan = crashParts(n, bucati);
    std::vector<ParteNota> parti = citesteParti(comandaId);
    if (plan.empty() && parti.empty()) {
        return answered(
            incaseazaComanda(comandaId, masa, "card", std::nullopt, std::chrono::milliseconds(0)),
            [&] { return receiptName(comandaId); },
            [&](bool printed) { return confirmaBonFiscal(comandaId, masa, printed); });
    }
    // Read again after the change, because the loops below index `parti` by the plan's part
    // numbers.
    if (parti.size() < plan.size()) {
        seteazaParti(comandaId, static_cast<int>(plan.size()));
        parti = citesteParti(comandaId);
    }
    for (const CrashPart& parte : plan) {
        // Part numbers start at 1 and the vector at 0, so part 2 is at index 1. This relies on the
        // parts being listed by number without gaps; at() throws if the planned part is not there.
        const ParteNota& acum = parti.at(static_cast<std::size_t>(parte.numar - 1));
        for (std::size_t l = 0; l < linii.size(); ++l) {
            // Only the shortfall is moved: with 3 pieces planned and 1 already in the part,
            // `lipsa` is 2. Zero means that this move was finished before the kill. `acum` still
            // shows the state before the moves, which is enough because each line is compared once
            // per planned part.
            const std::int64_t lipsa =
                crashPiecesOf(n, linii, l, parte.numar) - acum.bucatiDin(linii[l].id);
            if (lipsa > 0) {
                mutaInParte(comandaId, linii[l].id, 0, parte.numar, lipsa);
            }
        }
        // A part that is already fixed keeps the tip it has; otherwise the tip is written only
        // when it differs from the plan.
        if (!acum.fixata() && acum.bacsis_bani != parte.bacsis_bani) {
            seteazaBacsisParte(comandaId, parte.numar, parte.bacsis_bani);
        }
    }
    Incasare incasare;
    for (const CrashPart& parte : plan) {
        // Parts paid before the kill are skipped, going by the list read before the cashing began.
        // Cashing them again would ask for a second payment of the same pieces.
        if (parti.at(static_cast<std::size_t>(parte.numar - 1)).platita) {
            continue;
        }
        incasare = answered(
            crashCashPart(comandaId, masa, parte.numar, parte.mod_plata,
                          std::chrono::milliseconds(0)),
            [&] { return receiptName(comandaId, parte.numar); },
            [&](bool printed) { return confirmaBonParte(comandaId, masa, parte.numar, printed); });
        // Stops at the first part that fails and puts its number before the error, since the
        // caller's message names only the order.
        if (!incasare.incasata) {
            incasare.eroare = "part " + std::to_string(parte.numar) + ": " + incasare.eroare;
            return incasare;
        }
    }
    return incasare;
}

// Passes a payment through unless it asks whether its receipt was printed. The two callables let
// whole orders and single parts share this step; `numeBon` runs after the attempt, so it reads the
// name as recorded by then.
Incasare DividedPaymentCrashCheck::answered(const Incasare& incasare,
                                            const std::function<std::string()>& numeBon,
                                            const std::function<Incasare(bool)>& confirm) {
    if (!incasare.bonNeconfirmat) {
        return incasare;
    }
    // The receipt is gone from the folder: printed exactly when the connector took it.
    ++receiptQuestions_;
    // Without a connector the answer is "not printed", and the name is not even looked up.
    return confirm(conector_ != nullptr && conector_->aLuat(numeBon()));
}

// Runs the rules over the orders from firstOpen_ on, then moves firstOpen_ forward. The connector
// is emptied before the receipts are collected, and they are collected before firstOpen_ changes,
// because receipts() filters by it.
void DividedPaymentCrashCheck::checkOrders(CrashReport& report, bool settled) {
    if (conector_ != nullptr) {
        conector_->goleste();  // everything written so far is seen
    }
    receipts_ = receipts(report);
    recipes_ = readRecipes();
    std::int64_t firstOpen = -1;
    // Starts one below firstOpen_ so that, when no order is found, the last line of the method
    // leaves firstOpen_ as it was.
    std::int64_t last = firstOpen_ - 1;
    for (DividedOrder& order : readDividedOrders(firstOpen_)) {
        // The leading underscore makes the id match whole: for order 12, bon_3_12.txt matches and
        // bon_3_112.txt does not.
        const std::string suffix = "_" + std::to_string(order.id) + ".txt";
        for (const auto& entry : receipts_) {
            if (entry.first.ends_with(suffix)) {
                order.files.insert(entry.first);
            }
        }

        if (order.byParts()) {
            checkParts(order, settled, report);
        } else {
            checkWhole(order, settled, report);
        }
        // Closed or cancelled is final: looked at once it is left alone.
        if (order.status == "deschisa" && firstOpen < 0) {
            firstOpen = order.id;
        }
        last = order.id;
    }
    // The next check starts at the oldest open order, or just past the last one read. With 5
    // closed, 6 open and 7 closed it starts at 6; with all three closed, at 8.
    firstOpen_ = firstOpen >= 0 ? firstOpen : last + 1;
}

// First judges each part by itself while adding up pieces, value, methods and expected consumption
// of the paid ones, then compares those sums with the order's lines, journal and closing data. An
// unpaid part adds only to the pieces held.
void DividedPaymentCrashCheck::checkParts(const DividedOrder& order, bool settled,
                                          CrashReport& report) {
    const std::string what = order.what();
    std::set<std::string> owned;
    std::map<std::int64_t, std::int64_t> paidPieces;  // line id → pieces paid
    std::map<std::int64_t, std::int64_t> heldPieces;  // line id → pieces in any part
    std::set<std::string> methods;
    std::set<std::int64_t> paidParts;
    Consumption expected;
    std::int64_t paidValue = 0;
    for (const DividedOrder::Part& part : order.parti) {
        const std::string which = what + "part " + std::to_string(part.numar) + " ";
        std::vector<std::string> files;
        if (part.bon_fiscal) {
            // Names recorded on parts are collected here; a file that carries the order's id under
            // any other name is reported further down as a second receipt.
            owned.insert(*part.bon_fiscal);
            const auto found = receipts_.find(*part.bon_fiscal);
            files = found == receipts_.end() ? files : found->second;
        }
        // A payment record without a part number matches no part here; the loop over all payments
        // below reports it.
        std::vector<const DividedOrder::Payment*> records;
        for (const DividedOrder::Payment& plata : order.plati) {
            if (plata.parte == part.numar) {
                records.push_back(&plata);
            }
        }
        for (const auto& [linie, bucati] : part.bucati) {
            heldPieces[linie] += bucati;
        }
        // One name can have several texts, for instance one taken by the connector and one written
        // to the folder again afterwards.
        if (files.size() > 1) {
            ++report.receiptsWrittenTwice;
            report.inconsistency(which + "has " + std::to_string(files.size()) + " receipts");
        }
        if (!part.platita) {
            if (!records.empty()) {
                report.inconsistency(which + "is unpaid but has a payment record");
            }
            // The method on an unpaid part marks that its receipt was recorded. Such a part may
            // stand without a file or with one until the retry has run; a file without the mark is
            // wrong at any time.
            if (!part.mod_plata && !files.empty()) {
                report.inconsistency(which + "has a receipt and none recorded");
            } else if (part.mod_plata && settled) {
                report.inconsistency(which + "was left with its receipt recorded and unpaid");
            } else if (part.mod_plata) {
                ++receiptsCutShort_;
            }
            // A file that already exists has to match the part's pieces even before payment.
            // Several files were reported above, so only a single one is compared.
            if (part.mod_plata && files.size() == 1 && files.front() != order.receiptOf(part)) {
                report.inconsistency(which +
                                     "has a receipt that is not its pieces: " + files.front());
            }
            // Leaving here keeps unpaid pieces out of the expected consumption, so a deduction
            // made for them shows up as a journal mismatch.
            continue;
        }
        paidParts.insert(part.numar);
        methods.insert(part.mod_plata.value_or(""));
        // Computed from the pieces, not taken from the payment record, so that the record can be
        // checked against it.
        const std::int64_t value = valueOf(order.linii, part.bucati);
        paidValue += value;
        for (const auto& [linie, bucati] : part.bucati) {
            paidPieces[linie] += bucati;
        }
        // One call per paid part: when two paid parts use the same ingredient, two journal rows
        // are expected for it.
        addConsumption(recipes_, order.linii, part.bucati, expected);
        if (files.empty()) {
            report.inconsistency(which + "is paid without a receipt");
        } else if (files.front() != order.receiptOf(part)) {
            report.inconsistency(which + "has a receipt that is not its pieces: " + files.front());
        }
        // The count is tested first because the comparisons after it read records[0]. The amount
        // excludes the tip, which is compared separately.
        if (records.size() != 1) {
            report.inconsistency(which + "is paid with " + std::to_string(records.size()) +
                                 " payment records");
        } else if (records[0]->mod_plata != part.mod_plata.value_or("") ||
                   records[0]->suma_bani != value || records[0]->bacsis_bani != part.bacsis_bani ||
                   records[0]->bon_fiscal != part.bon_fiscal) {
            report.inconsistency(
                which + "has a payment record other than its sale: " + records[0]->mod_plata + " " +
                std::to_string(records[0]->suma_bani) + " + " +
                std::to_string(records[0]->bacsis_bani));
        }
    }
    // Catches records without a part number, with a number the order does not have, or of a part
    // still unpaid.
    for (const DividedOrder::Payment& plata : order.plati) {
        if (!plata.parte || !paidParts.contains(*plata.parte)) {
            report.inconsistency(what + "has a payment record of no paid part");
        }
    }
    for (const std::string& name : order.files) {
        if (!owned.contains(name)) {
            ++report.receiptsWrittenTwice;
            report.inconsistency(what + "has a receipt no part owns: " + name);
        }
    }
    // Starts false for an order without lines, which would otherwise pass as fully paid and be
    // reported as not closed.
    bool allPaid = !order.linii.empty();
    for (const LinieComanda& linie : order.linii) {
        // Looking up a line no part holds adds a zero entry. That does not disturb the next loop,
        // since the line is on the order.
        if (heldPieces[linie.id] > linie.cantitate) {
            report.inconsistency(what + "has parts holding more pieces of line " +
                                 std::to_string(linie.id) + " than it has");
        }
        allPaid = allPaid && paidPieces[linie.id] == linie.cantitate;
    }
    for (const auto& [linie, bucati] : heldPieces) {
        bool onOrder = false;
        for (const LinieComanda& l : order.linii) {
            onOrder = onOrder || l.id == linie;
        }
        if (!onOrder) {
            report.inconsistency(what + "has a part holding pieces of a line it does not have");
        }
    }
    if (!sameConsumption(order.journal, expected)) {
        report.inconsistency(what + "deducted" + describe(order.journal) + " for paid pieces of" +
                             describe(expected));
    }
    if (order.status == "inchisa") {
        const std::int64_t total = totalComanda(order.linii);
        // Parts all paid by card give "card"; one by card and another by a different method give
        // "mixt".
        const std::string method = methods.size() == 1 ? *methods.begin() : "mixt";
        if (!allPaid) {
            report.inconsistency(what + "closed with pieces unpaid");
        }
        partsPaid_ += static_cast<std::int64_t>(paidParts.size());
        // Three figures have to agree: the total stored on the order, the value of its lines and
        // the value of its paid parts. A missing method also counts as different from the expected
        // one.
        if (order.total_bani != total || paidValue != total || !order.inchisa_la ||
            order.mod_plata != method) {
            report.inconsistency(what + "closed with total " + std::to_string(order.total_bani) +
                                 " by " + order.mod_plata.value_or("nothing") + ", its lines " +
                                 std::to_string(total) + ", its payments " +
                                 std::to_string(paidValue) + " by " + method);
        }
        return;
    }
    if (allPaid) {
        report.inconsistency(what + "has every piece paid and is not closed");
    }
    // The order's own total, closing time and method are filled in when it closes, so before that
    // they have to be untouched however many parts are paid.
    if (order.total_bani != 0 || order.inchisa_la || order.mod_plata) {
        report.inconsistency(what + "is open but partly closed");
    }
}

// Judges an order with a single receipt. One that is not closed is checked for traces of a closing
// and left there; a closed one has its receipt, payment records, total and journal compared with
// its lines.
void DividedPaymentCrashCheck::checkWhole(const DividedOrder& order, bool settled,
                                          CrashReport& report) {
    const std::string what = order.what();
    std::vector<std::string> files;
    if (order.bon_fiscal) {
        const auto found = receipts_.find(*order.bon_fiscal);
        files = found == receipts_.end() ? files : found->second;
    }
    if (files.size() > 1) {
        ++report.receiptsWrittenTwice;
        report.inconsistency(what + "has " + std::to_string(files.size()) + " receipts");
    }
    for (const std::string& name : order.files) {
        // When no receipt is recorded on the order, every file found for it differs and is
        // reported.
        if (name != order.bon_fiscal) {
            ++report.receiptsWrittenTwice;
            report.inconsistency(what + "has a receipt other than its own: " + name);
        }
    }
    const std::string receipt =
        textBonFiscal(BonFiscal{order.id, order.masa, order.linii, order.shares()});
    if (order.status != "inchisa") {
        // A closing time is expected on a cancelled order and not on an open one; payments,
        // journal rows and a total are expected on neither.
        if (!order.plati.empty() || !order.journal.empty() || order.total_bani != 0 ||
            order.inchisa_la != (order.status == "anulata")) {
            report.inconsistency(what + "is not closed but partly closed");
        }
        if (!order.mod_plata && !files.empty()) {
            // As with parts, the method marks a recorded receipt: acceptable right after a kill,
            // wrong once the retry has run.
            report.inconsistency(what + "has a receipt and none recorded");
        } else if (order.mod_plata && settled) {
            report.inconsistency(what + "was left with its receipt recorded and not closed");
        } else if (order.mod_plata) {
            ++receiptsCutShort_;
        }
        if (order.mod_plata && files.size() == 1 && files.front() != receipt) {
            report.inconsistency(what + "has a receipt that is not its sale: " + files.front());
        }
        return;
    }
    if (files.empty()) {
        report.inconsistency(what + "closed without a receipt");
    } else if (files.front() != receipt) {
        report.inconsistency(what + "has a receipt that is not its sale: " + files.front());
    }
    const std::int64_t total = totalComanda(order.linii);
    const std::vector<PlataBon> shares = order.shares();
    std::int64_t paid = 0;
    // Equal counts are what make shares[i] valid below, so this has to be decided before the loop.
    // The paid sum still covers every record after a mismatch.
    bool recordsMatch = order.plati.size() == shares.size();
    for (std::size_t i = 0; i < order.plati.size(); ++i) {
        const DividedOrder::Payment& plata = order.plati[i];
        paid += plata.suma_bani;
        if (recordsMatch) {
            const PlataBon& share = shares[i];
            // Shares are numbered from 1 in the order of the records, so the first has position 1.
            // An order without a stored plan has a single payment with no position.
            const std::optional<std::int64_t> position =
                order.plan_plati ? std::optional<std::int64_t>(static_cast<std::int64_t>(i) + 1)
                                 : std::nullopt;
            recordsMatch = plata.parte == position && plata.mod_plata == textModPlata(share.mod) &&
                           plata.suma_bani == share.suma_bani &&
                           plata.bacsis_bani == share.bacsis_bani &&
                           plata.bon_fiscal == order.bon_fiscal;
        }
    }
    if (!recordsMatch) {
        report.inconsistency(what + "has " + std::to_string(order.plati.size()) +
                             " payment records for " + std::to_string(shares.size()) +
                             " shares, or others than them");
    }
    if (order.total_bani != total || paid != total) {
        report.inconsistency(what + "closed with total " + std::to_string(order.total_bani) +
                             ", its lines " + std::to_string(total) + ", its payments " +
                             std::to_string(paid));
    }
    // The whole order goes through one call, so an ingredient used by several lines is expected in
    // a single journal row.
    Consumption expected;
    std::map<std::int64_t, std::int64_t> pieces;
    for (const LinieComanda& linie : order.linii) {
        pieces[linie.id] = linie.cantitate;
    }
    addConsumption(recipes_, order.linii, pieces, expected);
    if (!sameConsumption(order.journal, expected)) {
        report.inconsistency(what + "deducted" + describe(order.journal) + " for its lines'" +
                             describe(expected));
    }
}

// Collects texts under each name, so that a receipt found both at the connector and in the folder
// counts twice. Names of other shapes are reported from here.
std::map<std::string, std::vector<std::string>> DividedPaymentCrashCheck::receipts(
    CrashReport& report) const {
    static const std::regex kName(R"(bon_\d+_(\d+)\.txt)");
    // A write the kill cut short leaves its temporary, which the connector skips as it skips
    // every name that starts with a point.
    static const std::regex kTemporary(R"(\.bon_\d+_\d+\.txt\.[0-9a-f]{12}\.tmp)");
    std::map<std::string, std::vector<std::string>> byName;
    // Has a side effect: a name of the wrong shape goes into the report. For bon_3_12.txt the
    // captured id is 12, and the receipt is kept only if 12 is not below firstOpen_.
    auto wanted = [&](const std::string& name) {
        std::smatch match;
        if (!std::regex_match(name, match, kName)) {
            report.inconsistency("unexpected file in the fiscal folder: " + name);
            return false;
        }
        return std::stoll(match[1].str()) >= firstOpen_;
    };
    if (conector_ != nullptr) {
        for (const auto& [name, text] : conector_->luate()) {
            if (wanted(name)) {
                byName[name].push_back(text);
            }
        }
    }
    for (const auto& entry : std::filesystem::directory_iterator(fiscalFolder_)) {
        const std::string name = entry.path().filename().string();
        // The temporary test comes first; the other way round, `wanted` would report each leftover
        // temporary as an unexpected file.
        if (!std::regex_match(name, kTemporary) && wanted(name)) {
            byName[name].push_back(fileText(entry.path()));
        }
    }
    return byName;
}

}  // namespace velmora::testing
