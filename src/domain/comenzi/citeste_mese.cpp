#include "domain/comenzi/citeste_mese.h"

#include "domain/baza_sql.h"
#include "text/bani.h"

namespace velmora {

// The open order's running total sums its lines by the one line rule (columns of the line table,
// which the subquery alone names).
const std::string kInterogareMese =
    "SELECT m.id, m.nume, m.zona, m.pozitie, m.activ, c.id AS comanda_deschisa_id, "
    "COALESCE((SELECT SUM(" +
    std::string(kValoareLinieSql) +
    ") FROM comenzi_linii l WHERE l.comanda_id = c.id), 0) AS total_deschis_bani FROM mese m "
    "LEFT JOIN comenzi c ON c.masa_id = m.id AND c.status = 'deschisa' WHERE m.activ = 1 ORDER BY "
    "m.pozitie, m.id";

std::vector<RandMasa> citesteMese() {
    return randuriMese(bazaDeDate().select(kInterogareMese));
}

}  // namespace velmora
