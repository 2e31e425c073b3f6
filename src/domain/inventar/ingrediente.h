#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/row.h"

namespace velmora {

// One stock item as the inventory tabs read it.
struct Ingredient {
    std::int64_t id = 0;
    std::string nume;
    std::string um;
    double stoc = 0;
    std::int64_t activ = 1;

    bool esteActiv() const { return activ != 0; }
    bool operator==(const Ingredient&) const = default;
};

// The journal reference of a stock correction after a count.
inline constexpr const char* kReferintaAjustare = "ajustare manuala (inventar)";

// Reads one row of the ingredients query; a missing column or a value of another kind throws
// HostError.
Ingredient citesteIngredient(const store::Row& rand);

// Every ingredient, active ones first, each group by name. Throws HostError.
std::vector<Ingredient> toateIngredientele();
// Only the active ones, in the same order (what recipes and goods receipts may use).
std::vector<Ingredient> ingredienteActive();

// The writes below need the right to manage the stock and log their audit events in the same
// transaction as the change.

// Inserts a new ingredient (stock 0, active) without an id, renames / re-units one with an id.
// Never touches the stock.
void salveazaIngredient(const std::string& nume, const std::string& um,
                        std::optional<std::int64_t> id);

void seteazaIngredientActiv(std::int64_t id, bool activ);

// Adds the signed difference to the stored stock and journals it as 'ajustare' in one
// transaction: both happen or neither does, so retrying after a failure never applies it twice.
void ajusteazaStoc(std::int64_t id, double cantitate, const std::string& referinta);

}  // namespace velmora
