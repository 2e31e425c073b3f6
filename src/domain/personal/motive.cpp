/*
 * Keeps the list of reasons and finds who can approve an action. The two list functions differ
 * only in the clause they pass to citeste; the two that write check the right, build an event and
 * hand it with their SQL to scrie, which runs both in one transaction.
 */
#include "domain/personal/motive.h"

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

std::vector<RandMotiv> citeste(const std::string& text) {
    std::vector<RandMotiv> motive;
    for (const store::Row rand : bazaDeDate().select(text)) {
        motive.push_back({json_rand::intreg(rand, "id"), json_rand::text(rand, "text"),
                          json_rand::intreg(rand, "activ"), json_rand::intreg(rand, "pozitie")});
    }
    return motive;
}

constexpr const char* kColoane = "SELECT id, text, activ, pozitie FROM motive ";

// The event's values are appended to valori, so primulAudit must be one more than the number of
// placeholders schimbare uses; a wrong number would bind the event to the change's own values.
void scrie(const std::string& schimbare, json valori, const EvenimentAudit& eveniment,
           int primulAudit) {
    BazaSql db = bazaDeDate();
    adaugaValoriEveniment(valori, eveniment);
    db.execute(db.text(kIncepe) + textEveniment(primulAudit) + "; " + schimbare + "; COMMIT",
               valori);
}

}  // namespace

std::vector<RandMotiv> toateMotivele() {
    return citeste(std::string(kColoane) + "ORDER BY activ DESC, pozitie, id");
}

std::vector<RandMotiv> motiveActive() {
    return citeste(std::string(kColoane) + "WHERE activ = 1 ORDER BY pozitie, id");
}

void salveazaMotiv(const std::string& text, std::int64_t pozitie, std::optional<std::int64_t> id) {
    cereDrept(drept::kPersonal);
    // The emptiness test runs on the stripped text, and that same text is stored and logged.
    const std::string curat = stripAlb(text);
    if (curat.empty()) {
        throw HostError(kMotivGol);
    }
    EvenimentAudit eveniment{"motiv_salvat", "motiv"};
    // A new reason has no id yet, so its event goes without one.
    eveniment.entitateId = id ? std::optional(std::to_string(*id)) : std::nullopt;
    eveniment.dupa = json{{"text", curat}, {"pozitie", pozitie}};
    if (id) {
        // $1 to $3 belong to the UPDATE, so the event starts at $4; the INSERT below has no id to
        // bind and starts at $3.
        scrie(
            "UPDATE motive SET text = CAST($1 AS TEXT), pozitie = CAST($2 AS BIGINT) WHERE id = "
            "$3",
            json::array({curat, pozitie, *id}), eveniment, 4);
    } else {
        scrie("INSERT INTO motive (text, pozitie) VALUES (CAST($1 AS TEXT), CAST($2 AS BIGINT))",
              json::array({curat, pozitie}), eveniment, 3);
    }
}

void seteazaMotivActiv(std::int64_t id, bool activ) {
    cereDrept(drept::kPersonal);
    EvenimentAudit eveniment{"motiv_activ", "motiv", std::to_string(id)};
    eveniment.dupa = json{{"activ", activ ? 1 : 0}};
    scrie("UPDATE motive SET activ = CAST($1 AS BIGINT) WHERE id = $2",
          json::array({activ ? 1 : 0, id}), eveniment, 3);
}

std::vector<Aprobator> aprobatoriPentru(const std::string& actiune) {
    std::vector<Aprobator> aprobatori;
    // Having the right depends on the role alone, and people sharing a name come out by id.
    for (const store::Row rand : bazaDeDate().select(
             "SELECT p.id, p.nume FROM personal p JOIN drepturi d ON d.rol = p.rol WHERE p.activ "
             "= 1 AND d.actiune = $1 ORDER BY p.nume, p.id",
             json::array({actiune}))) {
        aprobatori.push_back({json_rand::intreg(rand, "id"), json_rand::text(rand, "nume")});
    }
    return aprobatori;
}

}  // namespace velmora
