/*
 * Lists stock movements by joining the journal to the ingredients and converting each row.
 */
#include "domain/inventar/miscari.h"

#include "domain/baza_sql.h"
#include "domain/json_rand.h"

namespace velmora {

using nlohmann::json;

MiscareStoc citesteMiscare(const store::Row& rand) {
    // Filled by position: the two ids share a type, so swapping them would still compile.
    return {json_rand::intreg(rand, "id"),
            json_rand::intreg(rand, "ingredient_id"),
            json_rand::text(rand, "nume_ingredient"),
            json_rand::text(rand, "um"),
            json_rand::text(rand, "tip"),
            json_rand::real(rand, "cantitate"),
            json_rand::textOptional(rand, "referinta"),
            json_rand::text(rand, "data")};
}

std::vector<MiscareStoc> miscariStoc(std::int64_t limita) {
    std::vector<MiscareStoc> miscari;
    // Sorting precedes the limit: with ids 7, 9 and 12 and a limit of 2, the answer is 12, then 9.
    // The inner join drops movements whose ingredient row is absent.
    for (const store::Row rand : bazaDeDate().select(
             "SELECT m.id, m.ingredient_id, i.nume AS nume_ingredient, i.um, m.tip, m.cantitate, "
             "m.referinta, m.data\n"
             "FROM miscari_stoc m JOIN ingrediente i ON i.id = m.ingredient_id\n"
             "ORDER BY m.id DESC LIMIT $1",
             json::array({limita}))) {
        miscari.push_back(citesteMiscare(rand));
    }
    return miscari;
}

}  // namespace velmora
