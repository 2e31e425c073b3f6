#include "domain/rapoarte/vanzari.h"

#include <ctime>
#include <nlohmann/json.hpp>

#include "domain/baza_sql.h"
#include "domain/drepturi.h"
#include "domain/json_rand.h"

namespace velmora {

// An order counts for the day of its cashing; open and cancelled orders never count. Both
// statements read the sums the database keeps with every closing, per day of the closing (the
// first ten characters of its time, YYYY-MM-DD): for days given as YYYY-MM-DD that is exactly the
// closings from the first day's start to the last day's end. Cash, card and tips are the
// payments made in those days, by their own sums: an order cashed whole is paid at its closing,
// so for it they are the closing's figures; the parts of a divided bill count when each is paid.
const std::string kSumarVanzariSql =
    "SELECT COALESCE(SUM(total_bani), 0) AS total_bani,\n"
    "COALESCE(SUM(note), 0) AS nr_note,\n"
    "(SELECT COALESCE(SUM(suma_bani), 0) FROM plati_zi WHERE mod_plata = 'numerar' AND zi >= $1 "
    "AND zi <= $2) AS numerar_bani,\n"
    "(SELECT COALESCE(SUM(suma_bani), 0) FROM plati_zi WHERE mod_plata = 'card' AND zi >= $1 AND "
    "zi <= $2) AS card_bani,\n"
    "(SELECT COALESCE(SUM(bacsis_bani), 0) FROM plati_zi WHERE zi >= $1 AND zi <= $2) AS "
    "bacsis_bani\n"
    "FROM vanzari_zi\n"
    "WHERE zi >= $1 AND zi <= $2";

// Grouped by the name copied into each line at sale time, not by product. A name whose lines were
// all taken out of the sums is no sale.
const std::string kVanzariPeProdusSql =
    "SELECT nume_produs,\n"
    "SUM(bucati) AS bucati,\n"
    "SUM(suma_bani) AS suma_bani\n"
    "FROM vanzari_produse_zi\n"
    "WHERE zi >= $1 AND zi <= $2\n"
    "GROUP BY nume_produs\n"
    "HAVING SUM(linii) > 0\n"
    "ORDER BY suma_bani DESC";

namespace {

nlohmann::json interval(const std::string& deLa, const std::string& panaLa) {
    return nlohmann::json::array({deLa, panaLa});
}

}  // namespace

SumarVanzari sumarVanzari(const std::string& deLa, const std::string& panaLa) {
    cereDrept(drept::kRapoarte);
    const store::Rows rows = bazaDeDate().select(kSumarVanzariSql, interval(deLa, panaLa));
    if (rows.empty()) {
        return SumarVanzari{};
    }
    const store::Row row = rows.front();
    return SumarVanzari{
        .total_bani = json_rand::intreg(row, "total_bani"),
        .nr_note = json_rand::intreg(row, "nr_note"),
        .numerar_bani = json_rand::intreg(row, "numerar_bani"),
        .card_bani = json_rand::intreg(row, "card_bani"),
        .bacsis_bani = json_rand::intreg(row, "bacsis_bani"),
    };
}

std::vector<VanzareProdus> vanzariPeProdus(const std::string& deLa, const std::string& panaLa) {
    cereDrept(drept::kRapoarte);
    const store::Rows rows = bazaDeDate().select(kVanzariPeProdusSql, interval(deLa, panaLa));
    std::vector<VanzareProdus> produse;
    produse.reserve(rows.size());
    for (const store::Row row : rows) {
        produse.push_back(VanzareProdus{
            // A name that is not valid UTF-8 arrives as null; it is shown empty, not as a failure.
            .nume_produs = json_rand::textOptional(row, "nume_produs"),
            .bucati = json_rand::intreg(row, "bucati"),
            .suma_bani = json_rand::intreg(row, "suma_bani"),
        });
    }
    return produse;
}

std::string dataDeAzi() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[11];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

}  // namespace velmora
