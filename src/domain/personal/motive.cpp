/*
 * Finds who can approve an action by joining active staff to the rights of their role, queried
 * afresh on each call.
 */
#include "domain/personal/motive.h"

#include <nlohmann/json.hpp>

#include "domain/baza_sql.h"
#include "domain/drepturi.h"
#include "domain/eveniment_audit.h"
#include "domain/instructiune_sql.h"
#include "domain/json_rand.h"
#include "text/text_formular.h"

namespace velmora {

using nlohmann::json;

std::vector<Aprobator> aprobatoriPentru(const std::string& actiune) {
    std::vector<Aprobator> aprobatori;
    // The id settles the order of people with equal names; no match gives an empty list.
    for (const store::Row rand : bazaDeDate().select(
             "SELECT p.id, p.nume FROM personal p JOIN drepturi d ON d.rol = p.rol WHERE p.activ "
             "= 1 AND d.actiune = $1 ORDER BY p.nume, p.id",
             json::array({actiune}))) {
        aprobatori.push_back({json_rand::intreg(rand, "id"), json_rand::text(rand, "nume")});
    }
    return aprobatori;
}

}  // namespace velmora
