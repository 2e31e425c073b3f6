/*
 * Keeps the list of kitchen stations and decides which printers a ticket goes to. Changes require
 * the settings right and are handed to executaCuEvenimente with an audit event. destinatia serves
 * both the code that keeps a ticket and the thread that sends it, so each sees the addresses
 * stored at that moment.
 */
#include "domain/bucatarie/statii.h"

#include <nlohmann/json.hpp>

#include "domain/drepturi.h"
#include "domain/eveniment_audit.h"
#include "domain/json_rand.h"
#include "domain/setari.h"
#include "host/printer_messages.h"
#include "host/socket_address.h"
#include "text/text_formular.h"

namespace velmora {

namespace {

using nlohmann::json;

// The row must carry all five columns, so both SELECTs that feed it list the same ones; a new
// field has to be added to each.
RandStatie dinRand(const store::Row& rand) {
    return {json_rand::intreg(rand, "id"), json_rand::text(rand, "nume"),
            json_rand::text(rand, "adresa"), json_rand::text(rand, "adresa_rezerva"),
            json_rand::intreg(rand, "activ")};
}

}  // namespace

std::vector<RandStatie> toateStatiile() {
    std::vector<RandStatie> statii;
    for (const store::Row rand : bazaDeDate().select(
             "SELECT id, nume, adresa, adresa_rezerva, activ FROM statii ORDER BY activ DESC, "
             "nume, id")) {
        statii.push_back(dinRand(rand));
    }
    return statii;
}

void salveazaStatie(const RandStatie& statie, std::optional<std::int64_t> id) {
    cereDrept(drept::kSetari);
    const std::string nume = stripAlb(statie.nume);
    const std::string adresa = stripAlb(statie.adresa);
    const std::string rezerva = stripAlb(statie.adresa_rezerva);
    if (nume.empty()) {
        throw HostError(kNumeStatieGol);
    }
    if (adresa.empty()) {
        throw HostError(kAdresaStatieGoala);
    }
    // By the rule the printing commands apply, so an address saved here is one they can reach;
    // the message is theirs too.
    for (const std::string& scrisa : {adresa, rezerva}) {
        if (!scrisa.empty() && !host::parseSocketAddress(scrisa)) {
            throw HostError(host::invalidPrinterAddress(scrisa));
        }
    }
    EvenimentAudit eveniment{"statie_salvata", "statie"};
    eveniment.entitateId = id ? std::optional(std::to_string(*id)) : std::nullopt;
    eveniment.dupa = json{{"nume", nume}, {"adresa", adresa}, {"adresa_rezerva", rezerva}};
    // `activ` is in neither statement, so the value in `statie` is ignored here: an edit leaves a
    // station as active as it was, and seteazaStatieActiva is what changes it.
    json valori = json::array({nume, adresa, rezerva});
    std::string schimbare;
    if (id) {
        valori.push_back(*id);
        schimbare =
            "UPDATE statii SET nume = CAST($1 AS TEXT), adresa = CAST($2 AS TEXT), "
            "adresa_rezerva = CAST($3 AS TEXT) WHERE id = $4";
    } else {
        schimbare =
            "INSERT INTO statii (nume, adresa, adresa_rezerva) VALUES (CAST($1 AS TEXT), CAST($2 "
            "AS TEXT), CAST($3 AS TEXT))";
    }
    executaCuEvenimente(bazaDeDate(), schimbare, std::move(valori), {eveniment});
}

void seteazaStatieActiva(std::int64_t id, bool activ) {
    cereDrept(drept::kSetari);
    EvenimentAudit eveniment{"statie_activa", "statie", std::to_string(id)};
    eveniment.dupa = json{{"activ", activ ? 1 : 0}};
    executaCuEvenimente(bazaDeDate(), "UPDATE statii SET activ = CAST($1 AS BIGINT) WHERE id = $2",
                        json::array({activ ? 1 : 0, id}), {eveniment});
}

Destinatie destinatia(const BazaSql& db, std::optional<std::int64_t> statieId) {
    if (statieId) {
        const store::Rows randuri =
            db.select("SELECT id, nume, adresa, adresa_rezerva, activ FROM statii WHERE id = $1",
                      json::array({*statieId}));
        // A station id that is no longer in the table falls through to the kitchen printer of the
        // settings, so its tickets still have somewhere to go. The active flag is not consulted: a
        // deactivated station keeps its own printers.
        if (!randuri.empty()) {
            const RandStatie statie = dinRand(randuri.at(0));
            return {statie.id, statie.nume, statie.adresa, statie.adresa_rezerva};
        }
    }
    const store::Rows setare = db.select("SELECT valoare FROM setari WHERE cheie = $1",
                                         json::array({kImprimantaBucatarieAdresa}));
    // A missing setting gives an empty address, not an error. Callers must handle it: the worker
    // records a send that reached nothing, and keeping a new ticket is refused.
    return {std::nullopt,
            kStatieImplicita,
            setare.empty() ? std::string() : json_rand::text(setare.at(0), "valoare"),
            {}};
}

}  // namespace velmora
