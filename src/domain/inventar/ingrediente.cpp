/*
 * Reads the stock items and writes their changes together with audit events. The readers share one
 * query and one row converter, and the active list is filtered from the full one. Each writer
 * checks the right before touching the database; renaming and activation go through the
 * audited-row helper, while a stock correction builds its own event because it records a
 * difference.
 */
#include "domain/inventar/ingrediente.h"

#include "domain/baza_sql.h"
#include "domain/drepturi.h"
#include "domain/eveniment_audit.h"
#include "domain/json_rand.h"
#include "domain/rand_auditat.h"

namespace velmora {

using nlohmann::json;

Ingredient citesteIngredient(const store::Row& rand) {
    // The values fill the struct by position, so this order must follow the field order of
    // Ingredient.
    return {json_rand::intreg(rand, "id"), json_rand::text(rand, "nume"),
            json_rand::text(rand, "um"), json_rand::real(rand, "stoc"),
            json_rand::intreg(rand, "activ")};
}

std::vector<Ingredient> toateIngredientele() {
    std::vector<Ingredient> ingrediente;
    for (const store::Row rand : bazaDeDate().select(
             "SELECT id, nume, um, stoc, activ FROM ingrediente ORDER BY activ DESC, nume, id")) {
        ingrediente.push_back(citesteIngredient(rand));
    }
    return ingrediente;
}

std::vector<Ingredient> ingredienteActive() {
    std::vector<Ingredient> active;
    // Filtering the sorted list keeps its order; the reference is non-const so each kept item can
    // be moved out of the temporary vector.
    for (Ingredient& ingredient : toateIngredientele()) {
        if (ingredient.esteActiv()) {
            active.push_back(std::move(ingredient));
        }
    }
    return active;
}

namespace {

constexpr TabelAuditat kIngrediente{
    "ingrediente", "ingredient", "SELECT id, nume, um, stoc, activ FROM ingrediente WHERE id = $1"};

}  // namespace

void salveazaIngredient(const std::string& nume, const std::string& um,
                        std::optional<std::int64_t> id) {
    cereDrept(drept::kGestiune);
    const json schimbate = {{"nume", nume}, {"um", um}};
    if (id) {
        scrieRandAuditat(kIngrediente, "ingredient_salvat",
                         "UPDATE ingrediente SET nume = $1, um = $2 WHERE id = $3",
                         json::array({nume, um, *id}), schimbate, id);
    } else {
        // The insert names neither stock nor the active flag, so the table's defaults supply them.
        // The id is empty here.
        scrieRandAuditat(kIngrediente, "ingredient_salvat",
                         "INSERT INTO ingrediente (nume, um) VALUES ($1, $2)",
                         json::array({nume, um}), schimbate, id);
    }
}

void seteazaIngredientActiv(std::int64_t id, bool activ) {
    cereDrept(drept::kGestiune);
    scrieRandAuditat(kIngrediente, "ingredient_activ",
                     "UPDATE ingrediente SET activ = $1 WHERE id = $2",
                     json::array({activ ? 1 : 0, id}), {{"activ", activ ? 1 : 0}}, id);
}

namespace {

// $1 and $2 serve both statements, so the stock and its journal row get the same signed amount: a
// stock of 10 corrected by -2.5 becomes 7.5, with -2.5 journaled.
constexpr const char* kAjustare =
    "UPDATE ingrediente SET stoc = stoc + $1 WHERE id = $2; "
    "INSERT INTO miscari_stoc (ingredient_id, tip, cantitate, referinta) "
    "VALUES ($2, $3, $1, $4); ";

}  // namespace

void ajusteazaStoc(std::int64_t id, double cantitate, const std::string& referinta) {
    cereDrept(drept::kGestiune);
    // One command, so the store rolls the stock change back when the journal row fails. The
    // change is relative: another terminal's change in the meantime is kept, so the event tells
    // the difference applied, not a stock read before it.
    EvenimentAudit eveniment{
        .actiune = "ajustare_stoc", .entitate = "ingredient", .entitateId = std::to_string(id)};
    eveniment.dupa = json{{"cantitate", cantitate}, {"referinta", referinta}};
    // These four values take $1 to $4, so the event's placeholders start at $5.
    executaCuEvenimente(bazaDeDate(), kAjustare,
                        json::array({cantitate, id, "ajustare", referinta}), {eveniment});
}

}  // namespace velmora
