/*
 * Turns rows from the catalogue queries into typed structs and runs the two queries that list only
 * active categories and products. The row readers are shared with the administration lists in
 * operatii_catalog.cpp, so every SELECT that feeds a reader has to return the column names it
 * looks up. Readers keep the order of the rows, which means sorting is decided by the query alone.
 */
#include "domain/catalog/liste_active.h"

#include "domain/baza_sql.h"
#include "domain/json_rand.h"

namespace velmora {

std::vector<RandCategorie> randuriCategorii(const store::Rows& randuri) {
    std::vector<RandCategorie> categorii;
    for (const store::Row rand : randuri) {
        // The braces fill RandCategorie by position, so this order must follow the struct's
        // declaration: swapping two integers such as pozitie and activ would still compile.
        categorii.push_back({json_rand::intreg(rand, "id"), json_rand::text(rand, "nume"),
                             json_rand::text(rand, "culoare"), json_rand::intreg(rand, "pozitie"),
                             json_rand::intreg(rand, "activ"),
                             json_rand::intregOptional(rand, "statie_id")});
    }
    return categorii;
}

std::vector<RandProdus> randuriProduse(const store::Rows& randuri) {
    std::vector<RandProdus> produse;
    for (const store::Row rand : randuri) {
        produse.push_back({json_rand::intreg(rand, "id"), json_rand::intreg(rand, "categorie_id"),
                           json_rand::text(rand, "nume"), json_rand::intreg(rand, "pret_bani"),
                           json_rand::intreg(rand, "cota_tva"), json_rand::intreg(rand, "pozitie"),
                           json_rand::intreg(rand, "activ")});
    }
    return produse;
}

std::vector<RandMasa> randuriMese(const store::Rows& randuri) {
    std::vector<RandMasa> mese;
    for (const store::Row rand : randuri) {
        RandMasa masa;
        masa.id = json_rand::intreg(rand, "id");
        masa.nume = json_rand::text(rand, "nume");
        masa.zona = json_rand::text(rand, "zona");
        masa.pozitie = json_rand::intreg(rand, "pozitie");
        masa.activ = json_rand::intreg(rand, "activ");
        masa.comanda_deschisa_id = json_rand::intregOptional(rand, "comanda_deschisa_id");
        // Read as a plain integer, unlike the open order's id, so a query without totals still has
        // to supply the column, as toateMesele does with a constant 0.
        masa.total_deschis_bani = json_rand::intreg(rand, "total_deschis_bani");
        mese.push_back(std::move(masa));
    }
    return mese;
}

std::vector<RandCategorie> categoriiActive() {
    // Entries sharing a pozitie fall back to id, which keeps their order the same from one read to
    // the next.
    return randuriCategorii(
        bazaDeDate().select("SELECT id, nume, culoare, pozitie, activ, statie_id FROM categorii "
                            "WHERE activ = 1 ORDER BY pozitie, id"));
}

std::vector<RandProdus> produseActive() {
    return randuriProduse(bazaDeDate().select(
        "SELECT id, categorie_id, nume, pret_bani, cota_tva, pozitie, activ FROM produse WHERE "
        "activ = 1 ORDER BY pozitie, id"));
}

}  // namespace velmora
