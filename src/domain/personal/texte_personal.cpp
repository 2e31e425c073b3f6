/*
 * Turns stored role codes and lock times into the Romanian text shown to staff.
 */
#include "domain/personal/texte_personal.h"

namespace velmora {

std::string numeRol(std::string_view cod) {
    if (cod == rol::kOspatar) {
        return "Ospătar";
    }
    if (cod == rol::kSefSala) {
        return "Șef de sală";
    }
    if (cod == rol::kAdministrator) {
        return "Administrator";
    }
    return std::string(cod);
}

std::string mesajBlocat(const std::string& pana) {
    // Characters 11 to 15 hold HH:MM, so "YYYY-MM-DD 14:35:10" gives "14:35"; text under 16
    // characters is shown whole.
    const std::string ora = pana.size() >= 16 ? pana.substr(11, 5) : pana;
    return "Prea multe încercări greșite. Încearcă din nou după " + ora + ".";
}

}  // namespace velmora
