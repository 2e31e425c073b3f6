/*
 * Checks that payments survive a kill whole: a closed order has the total of its lines, its exact
 * stock deductions and a single matching receipt. afterKill() only inspects, while finish() first
 * cashes the open orders that have lines and then inspects again. Both rely on checkOrders(),
 * which compares the database with the receipt files gathered by receipts(). closedChecked_ and
 * countedTwice_ persist between calls so that an order is not reported again in each round.
 */
#include "support/payment_crash_check.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "domain/baza_sql.h"
#include "domain/comenzi/bon_fiscal.h"
#include "domain/comenzi/carte_comenzi.h"
#include "domain/comenzi/plata.h"

namespace velmora::testing {

using nlohmann::json;

namespace {

// Read in binary mode, because receipts are compared byte for byte.
std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// (journal reference, ingredient) -> (summed quantity, rows)
using Consumption = std::map<std::pair<std::string, std::int64_t>, std::pair<double, int>>;

// The row count is kept beside the sum, so a deduction split over several rows shows up even when
// the quantity is right.
Consumption journalConsumption() {
    Consumption consumption;
    for (const json& row : bazaDeDate().select(
             "SELECT referinta, ingredient_id, SUM(cantitate) AS cantitate, COUNT(*) AS randuri "
             "FROM miscari_stoc WHERE tip = 'consum' GROUP BY referinta, ingredient_id")) {
        consumption[{row.at("referinta").get<std::string>(),
                     row.at("ingredient_id").get<std::int64_t>()}] = {
            row.at("cantitate").get<double>(), row.at("randuri").get<int>()};
    }
    return consumption;
}

// What each order's lines use by the recipes (which the scenario never changes).
Consumption recipeConsumption() {
    Consumption consumption;
    for (const json& row : bazaDeDate().select(
             "SELECT l.comanda_id, r.ingredient_id, SUM(r.cantitate * l.cantitate) AS consum "
             "FROM comenzi_linii l JOIN retete r ON r.produs_id = l.produs_id GROUP BY "
             "l.comanda_id, r.ingredient_id")) {
        // Negated because consumption is journaled as a negative quantity. One row is expected per
        // ingredient and order: lines using 0.2 and 0.3 of the same ingredient give -0.5 in 1 row.
        consumption[{referintaComanda(row.at("comanda_id").get<std::int64_t>()),
                     row.at("ingredient_id").get<std::int64_t>()}] = {
            -row.at("consum").get<double>(), 1};
    }
    return consumption;
}

// The journal rows and the recipes' consumption of one order.
Consumption ofOrder(const Consumption& all, const std::string& reference) {
    Consumption order;
    // The map is sorted by reference, then ingredient, so the smallest possible ingredient id
    // leads to the first entry of this order and its entries follow one another.
    for (auto it = all.lower_bound({reference, INT64_MIN});
         it != all.end() && it->first.first == reference; ++it) {
        order.insert(*it);
    }
    return order;
}

// Both maps have the same ordering, so they can be walked in step. Keys and row counts must be
// equal, while quantities may differ by 1e-9 because sums of doubles depend on rounding.
bool sameConsumption(const Consumption& a, const Consumption& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
        if (ia->first != ib->first || ia->second.second != ib->second.second ||
            std::abs(ia->second.first - ib->second.first) > 1e-9) {
            return false;
        }
    }
    return true;
}

}  // namespace

// `conector` may be null, in which case only the folder is read for receipts. Otherwise the
// pointer is kept for later calls and must stay valid until the last of them.
PaymentCrashCheck::PaymentCrashCheck(CrashScenario scenario, std::filesystem::path fiscalFolder,
                                     ConectorFiscal* conector)
    : scenario_(std::move(scenario)), fiscalFolder_(std::move(fiscalFolder)), conector_(conector) {}

// The step number is not needed: the orders' own status tells how far each payment got.
void PaymentCrashCheck::afterKill(std::optional<std::int64_t>, CrashReport& report) {
    checkOrders(report);
}

void PaymentCrashCheck::finish(std::optional<std::int64_t>, CrashReport& report) {
    // Orders without lines are left open, as there is nothing to cash.
    const json open = bazaDeDate().select(
        "SELECT id, masa_id FROM comenzi c WHERE status = 'deschisa' AND EXISTS (SELECT 1 FROM "
        "comenzi_linii WHERE comanda_id = c.id)");
    for (const json& order : open) {
        const std::int64_t id = order.at("id").get<std::int64_t>();
        // Another person at another terminal: no memory of the attempt that was cut short, and
        // no other attempt under way to wait for.
        const std::string table = tableName(order.at("masa_id").get<std::int64_t>());
        Incasare incasare =
            incaseazaComanda(deschideComanda(order.at("masa_id").get<std::int64_t>()), table,
                             "card", std::nullopt, std::chrono::milliseconds(0));
        // The earlier attempt left a receipt whose fate is unknown. The connector is asked whether
        // it took the file named in the order, and that answer settles the payment; with no
        // connector the answer is "not printed".
        if (incasare.bonNeconfirmat) {
            const json name =
                bazaDeDate()
                    .select("SELECT bon_fiscal FROM comenzi WHERE id = $1", json::array({id}))
                    .at(0)
                    .at("bon_fiscal");
            const bool printed = conector_ != nullptr && conector_->aLuat(name.get<std::string>());
            incasare = confirmaBonFiscal(id, table, printed);
        }
        if (!incasare.incasata) {
            report.inconsistency("cashing order " + std::to_string(id) +
                                 " again failed: " + incasare.eroare);
        }
        ++report.stepsFinishedAfterKill;
    }
    checkOrders(report);
}

void PaymentCrashCheck::checkOrders(CrashReport& report) {
    if (conector_ != nullptr) {
        conector_->goleste();  // everything written so far is seen
    }
    // Journal, recipes and receipts are each loaded once for the whole pass, then looked up by
    // order.
    const Consumption journal = journalConsumption();
    const Consumption recipes = recipeConsumption();
    const auto files = receipts(report);
    const json orders = bazaDeDate().select(
        "SELECT c.id, c.masa_id, c.status, c.total_bani, c.mod_plata, c.inchisa_la, "
        "COALESCE((SELECT SUM(pret_unitar_bani * cantitate) FROM comenzi_linii WHERE comanda_id "
        "= c.id), 0) AS suma FROM comenzi c ORDER BY c.id");
    for (const json& order : orders) {
        const std::int64_t id = order.at("id").get<std::int64_t>();
        if (closedChecked_.contains(id)) {
            continue;  // a closed order is final: looked at once
        }
        const std::string what = "order " + std::to_string(id) + " ";
        const std::string status = order.at("status").get<std::string>();
        const Consumption deducted = ofOrder(journal, referintaComanda(id));
        const auto found = files.find(id);
        const std::size_t receiptCount = found == files.end() ? 0 : found->second.size();
        if (receiptCount > 1) {
            // insert() succeeds only the first time, so an order with two receipts is counted once
            // however many rounds see it.
            if (countedTwice_.insert(id).second) {
                ++report.receiptsWrittenTwice;
                report.inconsistency(what + status + " with " + std::to_string(receiptCount) +
                                     " receipt files");
            }
            continue;
        }
        if (status != "inchisa") {
            // An order that is not closed must have no deductions and a zero total, and a closing
            // time exactly when it is cancelled. A lone receipt file is not reported here, since
            // the kill can fall between writing the receipt and closing the order.
            if (!deducted.empty() || order.at("total_bani") != 0 ||
                !order.at("inchisa_la").is_null() != (status == "anulata")) {
                report.inconsistency(what + status + " but partly closed: " + order.dump());
            }
            continue;
        }
        // Marked before the checks below, so a faulty closed order is reported in one round only.
        closedChecked_.insert(id);
        if (order.at("total_bani") != order.at("suma")) {
            report.inconsistency(what +
                                 "closed with a total other than its lines': " + order.dump());
        }
        if (!sameConsumption(deducted, ofOrder(recipes, referintaComanda(id)))) {
            report.inconsistency(what + "closed without exactly its stock deductions");
        }
        if (receiptCount == 0) {
            report.inconsistency(what + "closed without a receipt file");
            continue;
        }
        // The receipt is rebuilt from the stored lines and payment method, so a file left by an
        // attempt with other contents does not match.
        const std::string expected =
            textBonFiscal(id, tableName(order.at("masa_id").get<std::int64_t>()), citesteLinii(id),
                          order.at("mod_plata").get<std::string>());
        if (found->second.front() != expected) {
            report.inconsistency(what +
                                 "has a receipt that is not its sale: " + found->second.front());
        }
    }
}

// Collects receipt texts by order id, from those the connector has taken and those still in the
// folder. Both count, so one in each place makes two for that order. A name of neither known form
// is reported and left out.
std::map<std::int64_t, std::vector<std::string>> PaymentCrashCheck::receipts(
    CrashReport& report) const {
    // The second number is the order: "bon_3_41.txt" is filed under order 41.
    static const std::regex kName(R"(bon_\d+_(\d+)\.txt)");
    // A write the kill cut short leaves its temporary, which the connector skips as it skips
    // every name that starts with a point.
    static const std::regex kTemporary(R"(\.bon_\d+_\d+\.txt\.[0-9a-f]{12}\.tmp)");
    std::map<std::int64_t, std::vector<std::string>> byOrder;
    auto add = [&](const std::string& name, std::string text) {
        std::smatch match;
        if (!std::regex_match(name, match, kName)) {
            report.inconsistency("unexpected file in the fiscal folder: " + name);
            return;
        }
        byOrder[std::stoll(match[1].str())].push_back(std::move(text));
    };
    if (conector_ != nullptr) {
        for (const auto& [name, text] : conector_->luate()) {
            add(name, text);
        }
    }
    for (const auto& entry : std::filesystem::directory_iterator(fiscalFolder_)) {
        const std::string name = entry.path().filename().string();
        if (!std::regex_match(name, kTemporary)) {
            add(name, fileText(entry.path()));
        }
    }
    return byOrder;
}

// Names come from the scenario rather than the database; an unknown id gives an empty name.
std::string PaymentCrashCheck::tableName(std::int64_t masaId) const {
    for (const RandMasa& masa : scenario_.mese) {
        if (masa.id == masaId) {
            return masa.nume;
        }
    }
    return {};
}

}  // namespace velmora::testing
