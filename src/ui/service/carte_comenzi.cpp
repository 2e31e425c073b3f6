/*
 * Keeps orders and their lines in the tables comenzi and comenzi_linii. The functions hold no
 * state between calls; each works through a handle from bazaDeDate. deschideComanda gives the
 * order id that the line functions need, and cantitate_trimisa records how many pieces of a line
 * were sent, which the decrement and both markings keep no higher than cantitate.
 */
#include "ui/service/carte_comenzi.h"

#include <nlohmann/json.hpp>

#include "store/baza_sql.h"

namespace velmora {

namespace {

using nlohmann::json;

}  // namespace

// A table with an open order gets that order back, so entering it again adds no second one. A new
// row names only the table and leaves the other columns to their defaults.
std::int64_t deschideComanda(std::int64_t masaId) {
    BazaSql db = bazaDeDate();
    json randuri =
        db.select("SELECT id FROM comenzi WHERE masa_id = $1 AND status = 'deschisa' LIMIT 1",
                  json::array({masaId}));
    if (!randuri.empty()) {
        return randuri.at(0).at("id").get<std::int64_t>();
    }
    return db.execute("INSERT INTO comenzi (masa_id) VALUES ($1)", json::array({masaId}))
        .lastInsertId;
}

std::vector<LinieComanda> citesteLinii(std::int64_t comandaId) {
    json randuri = bazaDeDate().select(
        "SELECT id, comanda_id, produs_id, nume_produs, pret_unitar_bani, cota_tva, cantitate, "
        "cantitate_trimisa FROM comenzi_linii WHERE comanda_id = $1 ORDER BY id",
        json::array({comandaId}));
    std::vector<LinieComanda> linii;
    linii.reserve(randuri.size());
    for (const json& rand : randuri) {
        linii.push_back(LinieComanda::fromJson(rand));
    }
    return linii;
}

void adaugaProdus(std::int64_t comandaId, std::int64_t produsId, const std::string& nume,
                  std::int64_t pretBani, std::int64_t cotaTva) {
    BazaSql db = bazaDeDate();
    // The price is part of the match: a product ordered at 1200 bani and now sold at 1300 gets a
    // line of its own, so the earlier pieces keep their price.
    json randuri = db.select(
        "SELECT id FROM comenzi_linii WHERE comanda_id = $1 AND produs_id = $2 AND "
        "pret_unitar_bani = $3 LIMIT 1",
        json::array({comandaId, produsId, pretBani}));
    if (!randuri.empty()) {
        db.execute("UPDATE comenzi_linii SET cantitate = cantitate + 1 WHERE id = $1",
                   json::array({randuri.at(0).at("id")}));
        return;
    }
    db.execute(
        "INSERT INTO comenzi_linii (comanda_id, produs_id, nume_produs, pret_unitar_bani, "
        "cota_tva) VALUES ($1, $2, $3, $4, $5)",
        json::array({comandaId, produsId, nume, pretBani, cotaTva}));
}

void scadeLinie(const LinieComanda& linie) {
    // The branch follows the quantity in `linie`, not the stored one. In the UPDATE both
    // expressions read the old row: 3 pieces with 3 sent become 2 and 2, 3 with 1 sent become 2
    // and 1.
    if (linie.cantitate > 1) {
        bazaDeDate().execute(
            "UPDATE comenzi_linii SET cantitate = cantitate - 1, cantitate_trimisa = "
            "MIN(cantitate_trimisa, cantitate - 1) WHERE id = $1",
            json::array({linie.id}));
    } else {
        bazaDeDate().execute("DELETE FROM comenzi_linii WHERE id = $1", json::array({linie.id}));
    }
}

void marcheazaTrimise(std::int64_t comandaId) {
    bazaDeDate().execute(
        "UPDATE comenzi_linii SET cantitate_trimisa = cantitate WHERE comanda_id = $1",
        json::array({comandaId}));
}

void marcheazaTrimiseDupaBon(std::int64_t comandaId, const std::vector<LinieTrimisa>& bon) {
    // The ticket travels as one JSON text parameter, so the statement text stays constant.
    json perechi = json::array();
    for (const LinieTrimisa& linie : bon) {
        perechi.push_back(json::array({linie.id, linie.cantitate}));
    }
    // With 1 sent before and a ticket for 3, a line now at 4 gets MIN(4, MAX(1, 3)) = 3, so the
    // piece added meanwhile still waits; a line cut to 2 gets 2, and a deleted one matches
    // nothing.
    bazaDeDate().execute(
        "UPDATE comenzi_linii SET cantitate_trimisa = MIN(comenzi_linii.cantitate, "
        "MAX(comenzi_linii.cantitate_trimisa, bon.cantitate)) FROM (SELECT "
        "json_extract(value, '$[0]') AS linie_id, json_extract(value, '$[1]') AS cantitate FROM "
        "json_each($1)) AS bon WHERE comenzi_linii.id = bon.linie_id AND comenzi_linii.comanda_id "
        "= $2",
        json::array({perechi, comandaId}));
}

bool mutaComanda(std::int64_t comandaId, std::int64_t masaId) {
    BazaSql db = bazaDeDate();
    // The order itself is left out of the search, so only another open order on the table refuses
    // the move.
    json ocupata = db.select(
        "SELECT id FROM comenzi WHERE masa_id = $1 AND status = 'deschisa' AND id != $2 LIMIT 1",
        json::array({masaId, comandaId}));
    if (!ocupata.empty()) {
        return false;
    }
    db.execute("UPDATE comenzi SET masa_id = $1 WHERE id = $2", json::array({masaId, comandaId}));
    return true;
}

void anuleazaComandaGoala(std::int64_t comandaId) {
    bazaDeDate().execute(
        "UPDATE comenzi SET status = 'anulata', inchisa_la = datetime('now', 'localtime') WHERE id "
        "= $1 AND status = 'deschisa' AND NOT EXISTS (SELECT 1 FROM comenzi_linii WHERE "
        "comanda_id = $1)",
        json::array({comandaId}));
}

}  // namespace velmora
