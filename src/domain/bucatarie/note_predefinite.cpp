/*
 * Reads and edits the notes offered for each category's products. The two lists come straight from
 * the table, without a rights check, while saving and deleting first require the catalogue right
 * and then hand the change to executaCuEvenimente together with its audit event.
 */
#include "domain/bucatarie/note_predefinite.h"

#include <nlohmann/json.hpp>

#include "domain/baza_sql.h"
#include "domain/drepturi.h"
#include "domain/eveniment_audit.h"
#include "domain/json_rand.h"
#include "text/text_formular.h"

namespace velmora {

namespace {

using nlohmann::json;

}  // namespace

std::vector<RandNotaPredefinita> toateNotelePredefinite() {
    std::vector<RandNotaPredefinita> note;
    // The id comes last in the ordering so that notes with the same position keep a stable order.
    for (const store::Row rand :
         bazaDeDate().select("SELECT id, categorie_id, text, pozitie FROM note_predefinite ORDER "
                             "BY categorie_id, pozitie, id")) {
        note.push_back({json_rand::intreg(rand, "id"), json_rand::intreg(rand, "categorie_id"),
                        json_rand::text(rand, "text"), json_rand::intreg(rand, "pozitie")});
    }
    return note;
}

std::vector<std::string> noteCategoriei(std::int64_t categorieId) {
    std::vector<std::string> texte;
    for (const store::Row rand : bazaDeDate().select(
             "SELECT text FROM note_predefinite WHERE categorie_id = $1 ORDER BY pozitie, id",
             json::array({categorieId}))) {
        texte.push_back(json_rand::text(rand, "text"));
    }
    return texte;
}

void salveazaNotaPredefinita(const RandNotaPredefinita& nota, std::optional<std::int64_t> id) {
    cereDrept(drept::kCatalog);
    // What stripAlb returns is what gets checked, stored and logged, so the audit entry matches
    // the row.
    const std::string text = stripAlb(nota.text);
    if (text.empty()) {
        throw HostError(kTextNotaGol);
    }
    EvenimentAudit eveniment{"nota_predefinita_salvata", "nota_predefinita"};
    // A new note has no id yet when its event is built, so the event goes without one.
    eveniment.entitateId = id ? std::optional(std::to_string(*id)) : std::nullopt;
    eveniment.dupa =
        json{{"categorie_id", nota.categorie_id}, {"text", text}, {"pozitie", nota.pozitie}};
    // The first three values serve both statements in the same order; the id joins them as $4 for
    // an update only.
    json valori = json::array({nota.categorie_id, text, nota.pozitie});
    std::string schimbare =
        "INSERT INTO note_predefinite (categorie_id, text, pozitie) VALUES (CAST($1 AS BIGINT), "
        "CAST($2 AS TEXT), CAST($3 AS BIGINT))";
    if (id) {
        valori.push_back(*id);
        schimbare =
            "UPDATE note_predefinite SET categorie_id = CAST($1 AS BIGINT), text = CAST($2 AS "
            "TEXT), pozitie = CAST($3 AS BIGINT) WHERE id = $4";
    }
    executaCuEvenimente(bazaDeDate(), schimbare, std::move(valori), {eveniment});
}

void stergeNotaPredefinita(std::int64_t id) {
    cereDrept(drept::kCatalog);
    BazaSql db = bazaDeDate();
    EvenimentAudit eveniment{"nota_predefinita_stearsa", "nota_predefinita", std::to_string(id)};
    // Read before the delete, since afterwards the category and text would no longer be there to
    // log.
    eveniment.inainte = primulRand(
        db, "SELECT categorie_id, text FROM note_predefinite WHERE id = $1", json::array({id}));
    executaCuEvenimente(db, "DELETE FROM note_predefinite WHERE id = $1", json::array({id}),
                        {eveniment});
}

}  // namespace velmora
