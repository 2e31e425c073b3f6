#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "domain/comenzi/linie_comanda.h"
#include "domain/comenzi/plata_bon.h"

namespace velmora::testing {

// Stock taken by ingredient: (summed quantity, journal rows).
using Consumption = std::map<std::int64_t, std::pair<double, std::int64_t>>;
// The recipes by product: (ingredient, quantity per piece).
using Recipes = std::map<std::int64_t, std::vector<std::pair<std::int64_t, double>>>;

// An order as the checks of divided bills read it back from the database: its lines, its parts
// with the pieces each holds, its payment records and its consumption journal.
struct DividedOrder {
    struct Part {
        std::int64_t numar = 0;
        std::optional<std::string> mod_plata;
        std::optional<std::string> bon_fiscal;
        std::int64_t bacsis_bani = 0;
        bool platita = false;
        std::map<std::int64_t, std::int64_t> bucati;  // line id → pieces
    };
    struct Payment {
        std::optional<std::int64_t> parte;
        std::string mod_plata;
        std::int64_t suma_bani = 0;
        std::int64_t bacsis_bani = 0;
        std::optional<std::string> bon_fiscal;
    };

    std::int64_t id = 0;
    std::string masa;
    std::string status;
    std::int64_t total_bani = 0;
    std::optional<std::string> mod_plata;
    std::optional<std::string> bon_fiscal;
    std::optional<std::string> plan_plati;
    bool inchisa_la = false;
    std::vector<LinieComanda> linii;
    std::vector<Part> parti;
    std::vector<Payment> plati;
    Consumption journal;
    std::set<std::string> files;  // its receipt names found in the folder or taken (by the check)

    std::string what() const { return "order " + std::to_string(id) + " (" + status + ") "; }
    // Sold by parts: a part is being cashed or paid, or it is divided and nothing recorded yet.
    // Otherwise it is sold whole, and parts it may have are left aside.
    bool byParts() const;
    // The receipt text a part's pieces, method and tip make.
    std::string receiptOf(const Part& part) const;
    // The shares of a receipt of the whole order: those recorded with it, or one of the total.
    std::vector<PlataBon> shares() const;
};

// The orders from id `fromId` on, by id.
std::vector<DividedOrder> readDividedOrders(std::int64_t fromId);
Recipes readRecipes();

// What one sale of `pieces` (line id → pieces) of `linii` takes from stock, as one journal row
// per ingredient, added to `into`.
void addConsumption(const Recipes& recipes, const std::vector<LinieComanda>& linii,
                    const std::map<std::int64_t, std::int64_t>& pieces, Consumption& into);
bool sameConsumption(const Consumption& a, const Consumption& b);
std::string describe(const Consumption& consumption);
// What `pieces` (line id → pieces) of `linii` cost.
std::int64_t valueOf(const std::vector<LinieComanda>& linii,
                     const std::map<std::int64_t, std::int64_t>& pieces);

}  // namespace velmora::testing
