#pragma once

#include <string>
#include <string_view>

namespace velmora {

// The staff's roles as the database names them.
namespace rol {
inline constexpr char kOspatar[] = "ospatar";
inline constexpr char kSefSala[] = "sef_sala";
inline constexpr char kAdministrator[] = "administrator";
}  // namespace rol

// "Ospătar", "Șef de sală", "Administrator"; a role outside the three as it is stored.
std::string numeRol(std::string_view rol);

// What the staff screens and operations say.
inline constexpr char kPinInvalid[] = "PIN-ul are între 4 și 8 cifre.";
inline constexpr char kPinGresit[] = "PIN greșit.";
inline constexpr char kPersoanaInactiva[] = "Persoana nu mai este activă.";
inline constexpr char kNumeObligatoriu[] = "Numele e obligatoriu.";
inline constexpr char kRolNecunoscut[] = "Alege un rol.";
inline constexpr char kPrimulEAdministrator[] = "Prima persoană trebuie să fie administrator.";
inline constexpr char kUltimulAdministrator[] =
    "Trebuie să rămână cel puțin un administrator activ.";
inline constexpr char kPersoanaNegasita[] = "Persoana nu mai există.";
inline constexpr char kFaraAdministrator[] =
    "Autentificarea cere cel puțin un administrator activ.";
inline constexpr char kMotivObligatoriu[] = "Alege un motiv.";
inline constexpr char kAprobareFolosita[] = "Aprobarea a fost deja folosită.";
inline constexpr char kAprobareNecesara[] = "Cere aprobarea cuiva care are dreptul.";
inline constexpr char kInactivitateInvalida[] =
    "Scrie în câte secunde fără atingere se cere PIN-ul (0 = niciodată).";
inline constexpr char kInactivitateSalvata[] = "Timpul de blocare a fost salvat.";

// "Prea multe încercări greșite. Încearcă din nou după 14:35.": `pana` is the stored local time
// "YYYY-MM-DD HH:MM:SS".
std::string mesajBlocat(const std::string& pana);

}  // namespace velmora
