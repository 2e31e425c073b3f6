/*
 * Keeps the reasons offered for drawer movements in the motive_casa table, with reads that share
 * one column list and writes that share one transaction. A read adds its own filter and order to
 * that list, and one reader turns the rows into records. A write first checks the settings right,
 * then builds its audit event, and the row change and the event are committed together.
 */
#include "domain/casa/motive_casa.h"

#include <nlohmann/json.hpp>

#include "domain/baza_sql.h"
#include "domain/drepturi.h"
#include "domain/eveniment_audit.h"
#include "domain/host_error.h"
#include "domain/instructiune_sql.h"
#include "domain/json_rand.h"
#include "domain/personal/motive.h"
#include "text/text_formular.h"

namespace velmora {

namespace {

using nlohmann::json;

constexpr const char* kColoane = "SELECT id, text, activ, pozitie FROM motive_casa ";

std::vector<RandMotivCasa> citeste(const std::string& text) {
    std::vector<RandMotivCasa> motive;
    for (const store::Row rand : bazaDeDate().select(text)) {
        motive.push_back({json_rand::intreg(rand, "id"), json_rand::text(rand, "text"),
                          json_rand::intreg(rand, "activ"), json_rand::intreg(rand, "pozitie")});
    }
    return motive;
}

// `valori` must hold the parameters of `schimbare` first, numbered from $1. The event's values are
// appended behind them, so `primulAudit` has to be the next free number.
void scrie(const std::string& schimbare, json valori, const EvenimentAudit& eveniment,
           int primulAudit) {
    BazaSql db = bazaDeDate();
    adaugaValoriEveniment(valori, eveniment);
    db.execute(db.text(kIncepe) + textEveniment(primulAudit) + "; " + schimbare + "; COMMIT",
               valori);
}

}  // namespace

// Inactive reasons stay in this list, after the active ones; the id settles equal positions.
std::vector<RandMotivCasa> toateMotiveleCasa() {
    return citeste(std::string(kColoane) + "ORDER BY activ DESC, pozitie, id");
}

std::vector<RandMotivCasa> motiveCasaActive() {
    return citeste(std::string(kColoane) + "WHERE activ = 1 ORDER BY pozitie, id");
}

// What the drawer offers is part of how the restaurant is set up, like the sessions themselves.
void salveazaMotivCasa(const std::string& text, std::int64_t pozitie,
                       std::optional<std::int64_t> id) {
    cereDrept(drept::kSetari);
    // The check and both writes use the stripped text, so a text that strips to nothing is refused
    // before any event is built.
    const std::string curat = stripAlb(text);
    if (curat.empty()) {
        throw HostError(kMotivGol);
    }
    EvenimentAudit eveniment{"motiv_casa_salvat", "motiv_casa"};
    eveniment.entitateId = id ? std::optional(std::to_string(*id)) : std::nullopt;
    eveniment.dupa = json{{"text", curat}, {"pozitie", pozitie}};
    if (id) {
        // The update takes $1 to $3, so its audit values start at $4; the insert below takes two
        // and starts at $3.
        scrie(
            "UPDATE motive_casa SET text = CAST($1 AS TEXT), pozitie = CAST($2 AS BIGINT) WHERE "
            "id = $3",
            json::array({curat, pozitie, *id}), eveniment, 4);
    } else {
        scrie(
            "INSERT INTO motive_casa (text, pozitie) VALUES (CAST($1 AS TEXT), CAST($2 AS "
            "BIGINT))",
            json::array({curat, pozitie}), eveniment, 3);
    }
}

void seteazaMotivCasaActiv(std::int64_t id, bool activ) {
    cereDrept(drept::kSetari);
    EvenimentAudit eveniment{"motiv_casa_activ", "motiv_casa", std::to_string(id)};
    eveniment.dupa = json{{"activ", activ ? 1 : 0}};
    scrie("UPDATE motive_casa SET activ = CAST($1 AS BIGINT) WHERE id = $2",
          json::array({activ ? 1 : 0, id}), eveniment, 3);
}

}  // namespace velmora
