/*
 * Lists the whole catalogue for administration and saves or switches on and off its products,
 * categories and tables. The lists reuse the row readers of liste_active.cpp with queries that do
 * not filter on activ. Each write checks the catalogue right first, then hands scrieRandAuditat a
 * table description, an event name, the statement with its parameters, the changed columns and the
 * row's id. The changed columns repeat what the statement sets, so the two have to be edited
 * together.
 */
#include "domain/catalog/operatii_catalog.h"

#include "domain/baza_sql.h"
#include "domain/catalog/liste_active.h"
#include "domain/drepturi.h"
#include "domain/rand_auditat.h"

namespace velmora {

using nlohmann::json;

std::vector<RandProdus> toateProdusele() {
    return randuriProduse(bazaDeDate().select(
        "SELECT id, categorie_id, nume, pret_bani, cota_tva, pozitie, activ FROM produse ORDER BY "
        "activ DESC, pozitie, id"));
}

std::vector<RandCategorie> toateCategoriile() {
    return randuriCategorii(
        bazaDeDate().select("SELECT id, nume, culoare, pozitie, activ, statie_id FROM categorii "
                            "ORDER BY activ DESC, pozitie, id"));
}

// The status test sits in the join condition, not in a WHERE, so a table without an open order
// still gives a row, with a NULL comanda_deschisa_id. Opening an order allows one open order per
// table, which keeps this at one row per table. The constant 0 only satisfies randuriMese, which
// expects a total column.
std::vector<RandMasa> toateMesele() {
    return randuriMese(bazaDeDate().select(
        "SELECT m.id, m.nume, m.zona, m.pozitie, m.activ, c.id AS comanda_deschisa_id, "
        "0 AS total_deschis_bani FROM mese m LEFT JOIN comenzi c ON c.masa_id = m.id AND "
        "c.status = 'deschisa' ORDER BY m.activ DESC, m.pozitie, m.id"));
}

namespace {

// Each description pairs a table with the SELECT that reads one of its rows by id, $1. A column
// left out of that SELECT is absent from the row it returns, so a new catalogue column belongs
// here as well as in the lists.
constexpr TabelAuditat kProduse{
    "produse", "produs",
    "SELECT id, categorie_id, nume, pret_bani, cota_tva, pozitie, activ FROM produse WHERE id = "
    "$1"};
constexpr TabelAuditat kCategorii{
    "categorii", "categorie",
    "SELECT id, nume, culoare, pozitie, activ, statie_id FROM categorii WHERE id = $1"};
constexpr TabelAuditat kMese{"mese", "masa",
                             "SELECT id, nume, zona, pozitie, activ FROM mese WHERE id = $1"};

}  // namespace

void salveazaProdus(const ValoriProdus& v, std::optional<std::int64_t> id) {
    cereDrept(drept::kCatalog);
    // Holds the columns both statements below write, under their database names. activ is not
    // among them, so saving a product never switches it on or off; seteazaProdusActiv does that.
    const json schimbate = {{"categorie_id", v.categorie_id},
                            {"nume", v.nume},
                            {"pret_bani", v.pret_bani},
                            {"cota_tva", v.cota_tva},
                            {"pozitie", v.pozitie}};
    // The id takes the last placeholder, $6, after the five values that the INSERT numbers the
    // same way.
    if (id) {
        scrieRandAuditat(
            kProduse, "produs_salvat",
            "UPDATE produse SET categorie_id = $1, nume = $2, pret_bani = $3, cota_tva = $4, "
            "pozitie = $5 WHERE id = $6",
            json::array({v.categorie_id, v.nume, v.pret_bani, v.cota_tva, v.pozitie, *id}),
            schimbate, id);
    } else {
        // id is empty in this branch and is passed on as such, since the row has no id yet. The
        // statement does not name activ, so a new product starts with the column's default.
        scrieRandAuditat(
            kProduse, "produs_salvat",
            "INSERT INTO produse (categorie_id, nume, pret_bani, cota_tva, pozitie) VALUES ($1, "
            "$2, $3, $4, $5)",
            json::array({v.categorie_id, v.nume, v.pret_bani, v.cota_tva, v.pozitie}), schimbate,
            id);
    }
}

void salveazaCategorie(const ValoriCategorie& v, std::optional<std::int64_t> id) {
    cereDrept(drept::kCatalog);
    // A category without a station is stored as SQL NULL through a JSON null. The same value goes
    // into the parameters and the changed columns, so both agree.
    const json statie = v.statie_id ? json(*v.statie_id) : json(nullptr);
    const json schimbate = {
        {"nume", v.nume}, {"culoare", v.culoare}, {"pozitie", v.pozitie}, {"statie_id", statie}};
    if (id) {
        scrieRandAuditat(
            kCategorii, "categorie_salvata",
            "UPDATE categorii SET nume = $1, culoare = $2, pozitie = $3, statie_id = $4 WHERE id = "
            "$5",
            json::array({v.nume, v.culoare, v.pozitie, statie, *id}), schimbate, id);
    } else {
        scrieRandAuditat(
            kCategorii, "categorie_salvata",
            "INSERT INTO categorii (nume, culoare, pozitie, statie_id) VALUES ($1, $2, $3, $4)",
            json::array({v.nume, v.culoare, v.pozitie, statie}), schimbate, id);
    }
}

void salveazaMasa(const ValoriMasa& v, std::optional<std::int64_t> id) {
    cereDrept(drept::kCatalog);
    const json schimbate = {{"nume", v.nume}, {"zona", v.zona}, {"pozitie", v.pozitie}};
    if (id) {
        scrieRandAuditat(kMese, "masa_salvata",
                         "UPDATE mese SET nume = $1, zona = $2, pozitie = $3 WHERE id = $4",
                         json::array({v.nume, v.zona, v.pozitie, *id}), schimbate, id);
    } else {
        scrieRandAuditat(kMese, "masa_salvata",
                         "INSERT INTO mese (nume, zona, pozitie) VALUES ($1, $2, $3)",
                         json::array({v.nume, v.zona, v.pozitie}), schimbate, id);
    }
}

void seteazaProdusActiv(std::int64_t id, bool activ) {
    cereDrept(drept::kCatalog);
    // The flag is stored as the integer 1 or 0, the form that the lists' activ = 1 filter and
    // descending sort work on.
    scrieRandAuditat(kProduse, "produs_activ", "UPDATE produse SET activ = $1 WHERE id = $2",
                     json::array({activ ? 1 : 0, id}), {{"activ", activ ? 1 : 0}}, id);
}

void seteazaCategorieActiva(std::int64_t id, bool activ) {
    cereDrept(drept::kCatalog);
    scrieRandAuditat(kCategorii, "categorie_activa",
                     "UPDATE categorii SET activ = $1 WHERE id = $2",
                     json::array({activ ? 1 : 0, id}), {{"activ", activ ? 1 : 0}}, id);
}

bool seteazaMasaActiva(std::int64_t id, bool activ) {
    cereDrept(drept::kCatalog);
    // Only switching off needs the check; a table can be switched on whatever its orders. One open
    // order is enough to refuse, hence LIMIT 1.
    if (!activ) {
        const store::Rows deschise = bazaDeDate().select(
            "SELECT id FROM comenzi WHERE masa_id = $1 AND status = 'deschisa' LIMIT 1",
            json::array({id}));
        // Leaving before scrieRandAuditat means a refusal changes no row and logs no event. The
        // caller learns of it only from the false result, as nothing is thrown.
        if (!deschise.empty()) {
            return false;
        }
    }
    scrieRandAuditat(kMese, "masa_activa", "UPDATE mese SET activ = $1 WHERE id = $2",
                     json::array({activ ? 1 : 0, id}), {{"activ", activ ? 1 : 0}}, id);
    return true;
}

}  // namespace velmora
