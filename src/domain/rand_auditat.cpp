#include "domain/rand_auditat.h"

#include "domain/baza_sql.h"
#include "domain/eveniment_audit.h"

namespace velmora {

using nlohmann::json;

void scrieRandAuditat(const TabelAuditat& t, const char* actiune, const std::string& schimbare,
                      json valori, const json& schimbate, std::optional<std::int64_t> id) {
    BazaSql db = bazaDeDate();
    EvenimentAudit eveniment{.actiune = actiune, .entitate = t.entitate};
    if (id) {
        // Read before the transaction, which is one command: another terminal's edit of the
        // same row in between would be missing from `inainte`, never from the row itself.
        std::optional<json> inainte = primulRand(db, t.randul, json::array({*id}));
        if (!inainte) {
            db.execute(schimbare, valori);
            return;
        }
        eveniment.entitateId = std::to_string(*id);
        eveniment.dupa = *inainte;
        eveniment.dupa->update(schimbate);
        eveniment.inainte = std::move(inainte);
    } else {
        eveniment.dupa = schimbate;
        eveniment.idDinTranzactie = idInseratIn(t.tabel);
    }
    executaCuEvenimente(db, schimbare, std::move(valori), {eveniment});
}

}  // namespace velmora
