/*
 * Lends the chain check a query function, so its reads go through one database handle.
 */
#include "domain/jurnal/verifica_jurnal.h"

#include "domain/baza_sql.h"

namespace velmora {

store::AuditVerdict verificaJurnalul() {
    const BazaSql db = bazaDeDate();
    return store::verifyAuditChain([&db](const std::string& query, const nlohmann::json& values) {
        return db.select(query, values);
    });
}

}  // namespace velmora
