#include "domain/rapoarte/vanzari.h"

#include <ctime>
#include <nlohmann/json.hpp>

#include "domain/baza_sql.h"
#include "domain/json_rand.h"
#include "text/bani.h"

namespace velmora {

// An order counts for the day of its cashing; open and cancelled orders never count. The days are
// a range on the closing time itself, so the index on inchisa_la serves it: closing times are
// always written as "YYYY-MM-DD HH:MM:SS", whose text order is their time order, and every time
// of the last day sorts before that day followed by " 24:00:00" (no date arithmetic, which would
// end at the year 9999).
const std::string kSumarVanzariSql =
    "SELECT COALESCE(SUM(total_bani), 0) AS total_bani,\n"
    "COUNT(*) AS nr_note,\n"
    "COALESCE(SUM(CASE WHEN mod_plata = 'numerar' THEN total_bani ELSE 0 END), 0) AS "
    "numerar_bani,\n"
    "COALESCE(SUM(CASE WHEN mod_plata = 'card' THEN total_bani ELSE 0 END), 0) AS card_bani\n"
    "FROM comenzi\n"
    "WHERE status = 'inchisa' AND inchisa_la >= $1 AND inchisa_la < $2 || ' 24:00:00'";

// Grouped by the name copied into each line at sale time, not by product.
const std::string kVanzariPeProdusSql =
    "SELECT l.nume_produs,\n"
    "SUM(l.cantitate) AS bucati,\n"
    "SUM(" +
    std::string(kValoareLinieSql) +
    ") AS suma_bani\n"
    "FROM comenzi_linii l\n"
    "JOIN comenzi c ON c.id = l.comanda_id\n"
    "WHERE c.status = 'inchisa' AND c.inchisa_la >= $1 AND c.inchisa_la < $2 || ' 24:00:00'\n"
    "GROUP BY l.nume_produs\n"
    "ORDER BY suma_bani DESC";

namespace {

nlohmann::json interval(const std::string& deLa, const std::string& panaLa) {
    return nlohmann::json::array({deLa, panaLa});
}

}  // namespace

SumarVanzari sumarVanzari(const std::string& deLa, const std::string& panaLa) {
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
    };
}

std::vector<VanzareProdus> vanzariPeProdus(const std::string& deLa, const std::string& panaLa) {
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
