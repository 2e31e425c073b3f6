/*
 * Reads and writes recipe lines joined with their ingredients. Reading turns each selected row
 * into a LinieReteta; writing first checks the stock right and reads the line as it stands, then
 * sends the change and its audit event together, with the old line as the event's "before" side.
 */
#include "domain/inventar/retete.h"

#include "domain/baza_sql.h"
#include "domain/drepturi.h"
#include "domain/eveniment_audit.h"
#include "domain/json_rand.h"

namespace velmora {

using nlohmann::json;

// The braces fill the struct in its declared order, and the column names must match the select's,
// including the alias nume_ingredient.
LinieReteta citesteLinieReteta(const store::Row& rand) {
    return {json_rand::intreg(rand, "id"),
            json_rand::intreg(rand, "produs_id"),
            json_rand::intreg(rand, "ingredient_id"),
            json_rand::text(rand, "nume_ingredient"),
            json_rand::text(rand, "um"),
            json_rand::real(rand, "cantitate")};
}

std::vector<LinieReteta> retetaProdusului(std::int64_t produsId) {
    std::vector<LinieReteta> linii;
    for (const store::Row rand : bazaDeDate().select(
             "SELECT r.id, r.produs_id, r.ingredient_id, i.nume AS nume_ingredient, i.um, "
             "r.cantitate\n"
             "FROM retete r JOIN ingrediente i ON i.id = r.ingredient_id\n"
             "WHERE r.produs_id = $1 ORDER BY i.nume, i.id",
             json::array({produsId}))) {
        linii.push_back(citesteLinieReteta(rand));
    }
    return linii;
}

void seteazaLinieReteta(std::int64_t produsId, std::int64_t ingredientId, double cantitate) {
    cereDrept(drept::kGestiune);
    BazaSql db = bazaDeDate();
    const json cheie = json::array({produsId, ingredientId});
    std::optional<json> inainte = primulRand(
        db,
        "SELECT produs_id, ingredient_id, cantitate FROM retete WHERE produs_id = $1 AND "
        "ingredient_id = $2",
        cheie);
    // Zero or less deletes by the two key values; otherwise $3 is bound too. ON CONFLICT needs a
    // unique key on (produs_id, ingredient_id).
    const std::string schimbare =
        cantitate <= 0
            ? "DELETE FROM retete WHERE produs_id = $1 AND ingredient_id = $2"
            : "INSERT INTO retete (produs_id, ingredient_id, cantitate) VALUES ($1, $2, $3) "
              "ON CONFLICT (produs_id, ingredient_id) DO UPDATE SET cantitate = $3";
    const json valori = cantitate <= 0 ? cheie : json::array({produsId, ingredientId, cantitate});
    if (cantitate <= 0 && !inainte) {
        db.execute(schimbare, valori);  // no line to remove: nothing changes, nothing to tell
        return;
    }
    // Which sides are filled tells the change: only dupa for a new line, only inainte for a
    // removal, both for 0.2 replaced by 0.25.
    EvenimentAudit eveniment{
        .actiune = "reteta", .entitate = "produs", .entitateId = std::to_string(produsId)};
    eveniment.inainte = std::move(inainte);
    if (cantitate > 0) {
        eveniment.dupa = json{
            {"produs_id", produsId}, {"ingredient_id", ingredientId}, {"cantitate", cantitate}};
    }
    executaCuEvenimente(db, schimbare, valori, {eveniment});
}

}  // namespace velmora
