/*
 * Reads orders with their parts, payments and stock movements into plain values, and works out
 * from the lines what receipts, shares and deductions should look like. readDividedOrders supplies
 * the recorded side; receiptOf, shares, valueOf and addConsumption, the last fed by readRecipes,
 * supply the expected one. Consumption pairs a quantity with a number of journal rows per
 * ingredient, so a deduction made twice or split differently shows even when the quantities agree.
 */
#include "support/divided_payment_crash_state.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "domain/baza_sql.h"
#include "domain/comenzi/bon_fiscal.h"
#include "domain/comenzi/carte_comenzi.h"
#include "domain/comenzi/plata.h"
#include "domain/json_rand.h"

namespace velmora::testing {

using nlohmann::json;

namespace {

std::optional<std::string> textOrNone(const store::Row& row, const char* column) {
    const json& value = row.at(column);
    return value.is_null() ? std::nullopt : std::optional(value.get<std::string>());
}

}  // namespace

// One part with a method or a payment decides for parts, whatever the order's status. Otherwise an
// order counts as divided only while it is open and has no method of its own: with two untouched
// parts and a method on the order, it was cashed whole and is checked that way.
bool DividedOrder::byParts() const {
    bool fixed = false;
    for (const Part& part : parti) {
        fixed = fixed || part.mod_plata || part.platita;
    }
    return fixed || (!parti.empty() && status == "deschisa" && !mod_plata);
}

// Builds the text from copies of the order's lines, in their order, with the quantity cut to what
// the part holds: a line of 5 pieces of which the part has 2 is listed with 2.
std::string DividedOrder::receiptOf(const Part& part) const {
    BonFiscal bon{id, masa, {}, {}};
    for (const LinieComanda& linie : linii) {
        const auto held = part.bucati.find(linie.id);
        if (held != part.bucati.end()) {
            LinieComanda piese = linie;
            piese.cantitate = held->second;
            bon.linii.push_back(std::move(piese));
        }
    }
    // A method that cannot be read falls back to Numerar, so there is still a text to compare. The
    // amount is that of the part's pieces, with the tip apart.
    bon.plati = {{modPlataDinText(part.mod_plata.value_or("")).value_or(ModPlata::Numerar),
                  totalComanda(bon.linii), part.bacsis_bani}};
    return textBonFiscal(bon);
}

// Without a stored plan the order is one share of its full total and no tip. A plan that cannot be
// read gives no shares, which any payment record then contradicts.
std::vector<PlataBon> DividedOrder::shares() const {
    if (plan_plati) {
        return planPlatiDinText(*plan_plati).value_or(std::vector<PlataBon>{});
    }
    return {{modPlataDinText(mod_plata.value_or("")).value_or(ModPlata::Numerar),
             totalComanda(linii), 0}};
}

// Reads each order from `fromId` on, by ascending id, which checkOrders relies on to find the
// oldest open one. Closing and payment times are reduced to 0 or 1, since only their presence
// matters to the checks.
std::vector<DividedOrder> readDividedOrders(std::int64_t fromId) {
    const BazaSql db = bazaDeDate();
    std::vector<DividedOrder> orders;
    for (const store::Row row : db.select(
             "SELECT c.id, m.nume AS masa, c.status, c.total_bani, c.mod_plata, c.bon_fiscal, "
             "c.plan_plati, CASE WHEN c.inchisa_la IS NULL THEN 0 ELSE 1 END AS inchisa FROM "
             "comenzi c JOIN mese m ON m.id = c.masa_id WHERE c.id >= $1 ORDER BY c.id",
             json::array({fromId}))) {
        DividedOrder order;
        order.id = json_rand::intreg(row, "id");
        order.masa = json_rand::text(row, "masa");
        order.status = json_rand::text(row, "status");
        order.total_bani = json_rand::intreg(row, "total_bani");
        order.mod_plata = textOrNone(row, "mod_plata");
        order.bon_fiscal = textOrNone(row, "bon_fiscal");
        order.plan_plati = textOrNone(row, "plan_plati");
        order.inchisa_la = json_rand::intreg(row, "inchisa") != 0;
        order.linii = citesteLinii(order.id);
        const json id = json::array({order.id});
        for (const store::Row p : db.select(
                 "SELECT numar, mod_plata, bon_fiscal, bacsis_bani, CASE WHEN platita_la IS NULL "
                 "THEN 0 ELSE 1 END AS platita FROM parti_nota WHERE comanda_id = $1 ORDER BY "
                 "numar",
                 id)) {
            // The pieces start empty and are filled by the next query, so a part that holds
            // nothing is still listed.
            order.parti.push_back({json_rand::intreg(p, "numar"),
                                   textOrNone(p, "mod_plata"),
                                   textOrNone(p, "bon_fiscal"),
                                   json_rand::intreg(p, "bacsis_bani"),
                                   json_rand::intreg(p, "platita") != 0,
                                   {}});
        }
        for (const store::Row b : db.select(
                 "SELECT p.numar, pl.linie_id, pl.bucati FROM parti_nota_linii pl JOIN parti_nota "
                 "p ON p.id = pl.parte_id WHERE p.comanda_id = $1",
                 id)) {
            for (DividedOrder::Part& part : order.parti) {
                if (part.numar == json_rand::intreg(b, "numar")) {
                    part.bucati[json_rand::intreg(b, "linie_id")] = json_rand::intreg(b, "bucati");
                }
            }
        }
        // Ordered by id because checkWhole compares the records with the shares by position.
        for (const store::Row p : db.select(
                 "SELECT parte, mod_plata, suma_bani, bacsis_bani, bon_fiscal FROM plati WHERE "
                 "comanda_id = $1 ORDER BY id",
                 id)) {
            order.plati.push_back(
                {json_rand::intregOptional(p, "parte"), json_rand::text(p, "mod_plata"),
                 json_rand::intreg(p, "suma_bani"), json_rand::intreg(p, "bacsis_bani"),
                 textOrNone(p, "bon_fiscal")});
        }
        // Rows are summed and also counted: two rows of -0.2 for one ingredient become -0.4 and 2,
        // which differs from a single row of -0.4.
        for (const store::Row j : db.select(
                 "SELECT ingredient_id, SUM(cantitate) AS cantitate, COUNT(*) AS randuri FROM "
                 "miscari_stoc WHERE tip = 'consum' AND referinta = $1 GROUP BY ingredient_id",
                 json::array({referintaComanda(order.id)}))) {
            order.journal[json_rand::intreg(j, "ingredient_id")] = {
                json_rand::real(j, "cantitate"), json_rand::intreg(j, "randuri")};
        }
        orders.push_back(std::move(order));
    }
    return orders;
}

// Walks both in step, which needs equal sizes and the same key order. Row counts have to be equal,
// while quantities may differ by 1e-9, because adding doubles in another order can change the last
// digits.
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

// Each entry begins with a space so that callers can append the text directly, as in "
// 4:-0.400000×2". Quantities show six decimals, so two that differ by less can look alike in a
// message.
std::string describe(const Consumption& consumption) {
    std::string text;
    for (const auto& [ingredient, sum] : consumption) {
        text += " " + std::to_string(ingredient) + ":" + std::to_string(sum.first) + "×" +
                std::to_string(sum.second);
    }
    return text.empty() ? " none" : text;
}

// A product without a recipe gets no entry, which addConsumption takes as nothing to deduct.
Recipes readRecipes() {
    Recipes byProduct;
    for (const store::Row row :
         bazaDeDate().select("SELECT produs_id, ingredient_id, cantitate FROM retete")) {
        byProduct[json_rand::intreg(row, "produs_id")].emplace_back(
            json_rand::intreg(row, "ingredient_id"), json_rand::real(row, "cantitate"));
    }
    return byProduct;
}

// Adds one sale to `into`. Quantities are gathered per ingredient first, so lines sharing an
// ingredient make one row: 2 pieces at 0.2 and 1 at 0.1 give -0.5 and one row. A second call for
// the same ingredient raises the count to 2. Amounts are negative, as the journal's deductions are
// expected to be.
void addConsumption(const Recipes& byProduct, const std::vector<LinieComanda>& linii,
                    const std::map<std::int64_t, std::int64_t>& pieces, Consumption& into) {
    std::map<std::int64_t, double> sale;
    for (const LinieComanda& linie : linii) {
        const auto held = pieces.find(linie.id);
        const auto recipe = byProduct.find(linie.produs_id);
        if (held == pieces.end() || recipe == byProduct.end()) {
            continue;
        }
        for (const auto& [ingredient, quantity] : recipe->second) {
            sale[ingredient] -= quantity * static_cast<double>(held->second);
        }
    }
    for (const auto& [ingredient, quantity] : sale) {
        into[ingredient].first += quantity;
        ++into[ingredient].second;
    }
}

// Uses the unit price kept on the order's line. Lines without pieces add 0, and pieces of a line
// that is not in `linii` are left out.
std::int64_t valueOf(const std::vector<LinieComanda>& linii,
                     const std::map<std::int64_t, std::int64_t>& pieces) {
    std::int64_t value = 0;
    for (const LinieComanda& linie : linii) {
        const auto held = pieces.find(linie.id);
        value += held == pieces.end() ? 0 : valoareLinie(linie.pret_unitar_bani, held->second);
    }
    return value;
}

}  // namespace velmora::testing
