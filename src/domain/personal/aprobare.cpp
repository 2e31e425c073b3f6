/*
 * Issues and spends single-use approvals. aproba checks the PIN, then the role's right, and only
 * then builds the object; consuma later trades it for the approver's id, without changing who is
 * logged in at the terminal.
 */
#include "domain/personal/aprobare.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "domain/baza_sql.h"
#include "domain/drepturi.h"
#include "domain/host_error.h"
#include "domain/personal/autentificare.h"
#include "domain/personal/texte_personal.h"

namespace velmora {

Aprobare::Aprobare(std::int64_t aprobatorId, std::string actiune)
    : aprobatorId_(aprobatorId), actiune_(std::move(actiune)) {}

// The source is left marked used, so moving hands the one use over instead of doubling it.
Aprobare::Aprobare(Aprobare&& alta) noexcept
    : aprobatorId_(alta.aprobatorId_),
      actiune_(std::move(alta.actiune_)),
      folosita_(std::exchange(alta.folosita_, true)) {}

Aprobare& Aprobare::operator=(Aprobare&& alta) noexcept {
    aprobatorId_ = alta.aprobatorId_;
    actiune_ = std::move(alta.actiune_);
    folosita_ = std::exchange(alta.folosita_, true);
    return *this;
}

std::int64_t Aprobare::consuma(std::string_view actiune) {
    if (folosita_) {
        throw HostError(kAprobareFolosita);
    }
    // Checked before the flag is set: an approval offered for the wrong action stays unspent.
    if (actiune != actiune_) {
        throw HostError(kAprobareNecesara);
    }
    folosita_ = true;
    return aprobatorId_;
}

Aprobare aproba(std::int64_t aprobatorId, std::string_view pin, std::string_view actiune) {
    const PersoanaVerificata aprobator = verificaPin(aprobatorId, pin);
    const store::Rows drept =
        bazaDeDate().select("SELECT 1 AS da FROM drepturi WHERE rol = $1 AND actiune = $2",
                            nlohmann::json::array({aprobator.rol, std::string(actiune)}));
    // One row is enough; its content is not read.
    if (drept.empty()) {
        throw HostError(mesajFaraDrept(actiune));
    }
    return Aprobare(aprobator.id, std::string(actiune));
}

}  // namespace velmora
