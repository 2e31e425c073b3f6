#include "domain/rapoarte/vanzari_pe_ospatar.h"

#include <nlohmann/json.hpp>

#include "domain/baza_sql.h"
#include "domain/drepturi.h"
#include "domain/json_rand.h"

namespace velmora {

namespace {

// The ranges seek by their time index: the closing time of the orders, the moment of the
// removals, the time of the payments, from the first second of $1 to the last of $2. Tips go to
// whoever cashed them.
constexpr const char* kVanzariPeOspatar =
    "SELECT p.id, p.nume, COALESCE(v.note, 0) AS note, COALESCE(v.total_bani, 0) AS total_bani, "
    "COALESCE(a.bucati, 0) AS bucati, COALESCE(b.bacsis_bani, 0) AS bacsis_bani FROM personal p "
    "LEFT JOIN (SELECT deschisa_de AS id, COUNT(*) AS note, SUM(total_bani) AS total_bani FROM "
    "comenzi WHERE status = 'inchisa' AND inchisa_la >= CAST($1 AS TEXT) AND inchisa_la <= "
    "CAST($2 AS TEXT) || ' 23:59:59' AND deschisa_de IS NOT NULL GROUP BY deschisa_de) v ON v.id "
    "= p.id "
    "LEFT JOIN (SELECT persoana_id AS id, SUM(cantitate) AS bucati FROM anulari WHERE moment >= "
    "CAST($1 AS TEXT) AND moment <= CAST($2 AS TEXT) || ' 23:59:59' AND persoana_id IS NOT NULL "
    "GROUP BY persoana_id) a ON a.id = p.id "
    "LEFT JOIN (SELECT incasata_de AS id, SUM(bacsis_bani) AS bacsis_bani FROM plati WHERE "
    "platita_la >= CAST($1 AS TEXT) AND platita_la <= CAST($2 AS TEXT) || ' 23:59:59' AND "
    "incasata_de IS NOT NULL AND bacsis_bani > 0 GROUP BY incasata_de) b ON b.id = p.id "
    "WHERE v.id IS NOT NULL OR a.id IS NOT NULL OR b.id IS NOT NULL "
    "ORDER BY total_bani DESC, p.nume, p.id";

}  // namespace

std::vector<VanzareOspatar> vanzariPeOspatar(const std::string& deLa, const std::string& panaLa) {
    cereDrept(drept::kRapoarte);
    std::vector<VanzareOspatar> randuri;
    for (const store::Row rand :
         bazaDeDate().select(kVanzariPeOspatar, nlohmann::json::array({deLa, panaLa}))) {
        randuri.push_back({json_rand::intreg(rand, "id"), json_rand::text(rand, "nume"),
                           json_rand::intreg(rand, "note"), json_rand::intreg(rand, "total_bani"),
                           json_rand::intreg(rand, "bucati"),
                           json_rand::intreg(rand, "bacsis_bani")});
    }
    return randuri;
}

}  // namespace velmora
