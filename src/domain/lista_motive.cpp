/*
 * Keeps lists of reasons, one table per ListaMotive, with the same code for each. Reads go through
 * citeste; changes check the list's right, build an audit event and go through scrie, which sends
 * event and change as one transaction.
 */
#include "domain/lista_motive.h"

#include <nlohmann/json.hpp>

#include "domain/baza_sql.h"
#include "domain/drepturi.h"
#include "domain/eveniment_audit.h"
#include "domain/instructiune_sql.h"
#include "domain/json_rand.h"
#include "text/text_formular.h"

namespace velmora {

namespace {

using nlohmann::json;

// `rest` is pasted into the SQL as it stands, like the table name, so both must come from code and
// never from user input.
std::vector<RandMotiv> citeste(const ListaMotive& lista, const char* rest) {
    std::vector<RandMotiv> motive;
    for (const store::Row rand : bazaDeDate().select(
             std::string("SELECT id, text, activ, pozitie FROM ") + lista.tabel + " " + rest)) {
        motive.push_back({json_rand::intreg(rand, "id"), json_rand::text(rand, "text"),
                          json_rand::intreg(rand, "activ"), json_rand::intreg(rand, "pozitie")});
    }
    return motive;
}

// The change's own values come first and the event's follow, so primulAudit must be the number of
// values in `valori` plus one. Adding a parameter to `schimbare` means raising it too.
void scrie(const std::string& schimbare, json valori, const EvenimentAudit& eveniment,
           int primulAudit) {
    BazaSql db = bazaDeDate();
    adaugaValoriEveniment(valori, eveniment);
    db.execute(db.text(kIncepe) + textEveniment(primulAudit) + "; " + schimbare + "; COMMIT",
               valori);
}

}  // namespace

// The id settles ties between equal positions, so the order stays the same from one load to the
// next.
std::vector<RandMotiv> toateMotivele(const ListaMotive& lista) {
    return citeste(lista, "ORDER BY activ DESC, pozitie, id");
}

std::vector<RandMotiv> motiveActive(const ListaMotive& lista) {
    return citeste(lista, "WHERE activ = 1 ORDER BY pozitie, id");
}

void salveazaMotiv(const ListaMotive& lista, const std::string& text, std::int64_t pozitie,
                   std::optional<std::int64_t> id) {
    cereDrept(lista.drept);
    const std::string curat = stripAlb(text);
    // Checked after stripAlb, so the text tested is the same one that is stored and logged.
    if (curat.empty()) {
        throw HostError(kMotivGol);
    }
    EvenimentAudit eveniment{std::string(lista.entitate) + "_salvat", lista.entitate};
    // A new reason has no id to log: the event's statement runs before the INSERT that creates the
    // row.
    eveniment.entitateId = id ? std::optional(std::to_string(*id)) : std::nullopt;
    eveniment.dupa = json{{"text", curat}, {"pozitie", pozitie}};
    const std::string tabel = lista.tabel;
    if (id) {
        // Three values take $1 to $3, so the event starts at $4; the INSERT below has no id and
        // starts at $3.
        scrie("UPDATE " + tabel +
                  " SET text = CAST($1 AS TEXT), pozitie = CAST($2 AS BIGINT) WHERE id = $3",
              json::array({curat, pozitie, *id}), eveniment, 4);
    } else {
        scrie("INSERT INTO " + tabel +
                  " (text, pozitie) VALUES (CAST($1 AS TEXT), CAST($2 AS BIGINT))",
              json::array({curat, pozitie}), eveniment, 3);
    }
}

void seteazaMotivActiv(const ListaMotive& lista, std::int64_t id, bool activ) {
    cereDrept(lista.drept);
    EvenimentAudit eveniment{std::string(lista.entitate) + "_activ", lista.entitate,
                             std::to_string(id)};
    eveniment.dupa = json{{"activ", activ ? 1 : 0}};
    scrie("UPDATE " + std::string(lista.tabel) + " SET activ = CAST($1 AS BIGINT) WHERE id = $2",
          json::array({activ ? 1 : 0, id}), eveniment, 3);
}

}  // namespace velmora
