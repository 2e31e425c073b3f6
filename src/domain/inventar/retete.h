#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "store/row.h"

namespace velmora {

// One line of a product's recipe: how much of an ingredient (in its unit) one piece sold uses.
struct LinieReteta {
    std::int64_t id = 0;
    std::int64_t produs_id = 0;
    std::int64_t ingredient_id = 0;
    std::string nume_ingredient;
    std::string um;
    double cantitate = 0;

    bool operator==(const LinieReteta&) const = default;
};

LinieReteta citesteLinieReteta(const store::Row& rand);

// The product's recipe lines by ingredient name, inactive ingredients included. Throws HostError.
std::vector<LinieReteta> retetaProdusului(std::int64_t produsId);

// Sets the product's quantity of the ingredient: removes the line at 0 or less, otherwise adds it
// or replaces the quantity of the line already there (never adds the two). Needs the right to
// manage the stock; a change is logged ("reteta") in the same transaction.
void seteazaLinieReteta(std::int64_t produsId, std::int64_t ingredientId, double cantitate);

}  // namespace velmora
