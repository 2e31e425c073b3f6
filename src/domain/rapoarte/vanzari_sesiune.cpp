/*
 * Reports the sales of one cash session, as totals and per product, from the movements recorded
 * under its id instead of a range of days. The totals read the movements alone, while the product
 * list follows each sale to its payment and order to reach the lines sold.
 */
#include "domain/rapoarte/vanzari_sesiune.h"

#include <nlohmann/json.hpp>

#include "domain/baza_sql.h"
#include "domain/drepturi.h"
#include "domain/json_rand.h"

namespace velmora {

namespace {

// Two sale movements of one order in the session, 3000 and 2000, give total_bani 5000 but nr_note
// 1, since DISTINCT counts the order once.
constexpr const char* kSumarSesiune =
    "SELECT COALESCE(SUM(CASE WHEN tip = 'vanzare' THEN suma_bani ELSE 0 END), 0) AS "
    "total_bani, COUNT(DISTINCT CASE WHEN tip = 'vanzare' THEN comanda_id END) AS nr_note, "
    "COALESCE(SUM(CASE WHEN tip = 'vanzare' AND mod_plata = 'numerar' THEN suma_bani ELSE 0 END), "
    "0) AS numerar_bani, COALESCE(SUM(CASE WHEN tip = 'vanzare' AND mod_plata = 'card' THEN "
    "suma_bani ELSE 0 END), 0) AS card_bani, COALESCE(SUM(CASE WHEN tip = 'bacsis' THEN "
    "suma_bani ELSE 0 END), 0) AS bacsis_bani FROM miscari_casa WHERE sesiune_id = $1";

// The lines of the orders the session cashed whole, and the pieces of the parts it cashed.
constexpr const char* kProduseSesiune =
    "SELECT nume_produs, SUM(bucati) AS bucati, SUM(suma_bani) AS suma_bani FROM ("
    "SELECT l.nume_produs, l.cantitate AS bucati, l.pret_unitar_bani * l.cantitate AS suma_bani "
    "FROM comenzi_linii l WHERE l.comanda_id IN (SELECT DISTINCT p.comanda_id FROM miscari_casa "
    "m JOIN plati p ON p.id = m.plata_id JOIN comenzi c ON c.id = p.comanda_id WHERE "
    "m.sesiune_id = $1 AND m.tip = 'vanzare' AND (p.parte IS NULL OR c.plan_plati IS NOT NULL)) "
    "UNION ALL "
    "SELECT l.nume_produs, pl.bucati, l.pret_unitar_bani * pl.bucati FROM miscari_casa m JOIN "
    "plati p ON p.id = m.plata_id JOIN comenzi c ON c.id = p.comanda_id JOIN parti_nota pn ON "
    "pn.comanda_id = p.comanda_id AND pn.numar = p.parte JOIN parti_nota_linii pl ON "
    "pl.parte_id = pn.id JOIN comenzi_linii l ON l.id = pl.linie_id WHERE m.sesiune_id = $1 AND "
    "m.tip = 'vanzare' AND p.parte IS NOT NULL AND c.plan_plati IS NULL"
    ") v GROUP BY nume_produs ORDER BY suma_bani DESC";

}  // namespace

SumarVanzari sumarVanzariSesiune(std::int64_t sesiuneId) {
    cereDrept(drept::kRapoarte);
    const store::Rows randuri =
        bazaDeDate().select(kSumarSesiune, nlohmann::json::array({sesiuneId}));
    // An aggregate without GROUP BY answers one row even for a session with no movements, so at(0)
    // finds zeros.
    const store::Row rand = randuri.at(0);
    return SumarVanzari{
        .total_bani = json_rand::intreg(rand, "total_bani"),
        .nr_note = json_rand::intreg(rand, "nr_note"),
        .numerar_bani = json_rand::intreg(rand, "numerar_bani"),
        .card_bani = json_rand::intreg(rand, "card_bani"),
        .bacsis_bani = json_rand::intreg(rand, "bacsis_bani"),
    };
}

std::vector<VanzareProdus> vanzariPeProdusSesiune(std::int64_t sesiuneId) {
    cereDrept(drept::kRapoarte);
    std::vector<VanzareProdus> produse;
    // A payment without a part, or on an order with plan_plati, brings in the order's full lines,
    // once however many such payments the session has; otherwise only its part's pieces count.
    // UNION ALL keeps equal rows, so two lines of 2 pieces add up to 4.
    for (const store::Row rand :
         bazaDeDate().select(kProduseSesiune, nlohmann::json::array({sesiuneId}))) {
        produse.push_back({json_rand::textOptional(rand, "nume_produs"),
                           json_rand::intreg(rand, "bucati"),
                           json_rand::intreg(rand, "suma_bani")});
    }
    return produse;
}

}  // namespace velmora
