#include "domain/inventar/retete.h"

#include "domain/baza_sql.h"
#include "domain/json_rand.h"

namespace velmora {

using nlohmann::json;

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
    if (cantitate <= 0) {
        bazaDeDate().execute("DELETE FROM retete WHERE produs_id = $1 AND ingredient_id = $2",
                             json::array({produsId, ingredientId}));
        return;
    }
    bazaDeDate().execute(
        "INSERT INTO retete (produs_id, ingredient_id, cantitate) VALUES ($1, $2, $3) "
        "ON CONFLICT (produs_id, ingredient_id) DO UPDATE SET cantitate = $3",
        json::array({produsId, ingredientId, cantitate}));
}

}  // namespace velmora
