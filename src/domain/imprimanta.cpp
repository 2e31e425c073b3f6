/*
 * Passes a ticket's bytes to the printer through host commands. trimiteLaImprimanta ignores the
 * answer, while trimiteLucrare turns the answer's two names into enums through the tables below. A
 * failed command surfaces as HostError, but a name outside the tables throws a plain
 * std::runtime_error.
 */
#include "domain/imprimanta.h"

#include <stdexcept>
#include <utility>

#include "domain/gazda.h"
#include "host/command_names.h"

namespace velmora {

namespace {

// Taking the table by array reference lets N follow its length, so adding a row needs no other
// change here.
template <typename Valoare, std::size_t N>
Valoare citesteNume(const nlohmann::json& raspuns, const char* camp,
                    const std::pair<const char*, Valoare> (&nume)[N]) {
    // Throws a JSON exception when the field is absent or is not a string.
    const std::string& text = raspuns.at(camp).get_ref<const std::string&>();
    for (const auto& [eticheta, valoare] : nume) {
        if (text == eticheta) {
            return valoare;
        }
    }
    throw std::runtime_error("tipareste_lucrare answered an unknown " + std::string(camp) + ": " +
                             text);
}

constexpr std::pair<const char*, RezultatTiparire> kRezultate[] = {
    {"tiparit", RezultatTiparire::Tiparit},
    {"netrimis", RezultatTiparire::Netrimis},
    {"neconfirmat", RezultatTiparire::Neconfirmat},
};

constexpr std::pair<const char*, StareImprimanta> kStari[] = {
    {"ok", StareImprimanta::Ok},
    {"fara_hartie", StareImprimanta::FaraHartie},
    {"capac_deschis", StareImprimanta::CapacDeschis},
    {"offline", StareImprimanta::Offline},
    {"necunoscuta", StareImprimanta::Necunoscuta},
};

}  // namespace

void trimiteLaImprimanta(const std::string& adresa, const std::vector<std::uint8_t>& bon) {
    // The byte vector becomes a JSON array of numbers: bytes 27 and 64 travel as [27,64].
    invocaGazda(host::commands::kTiparesteRaw, {{"adresa", adresa}, {"date", bon}});
}

TiparireLucrare trimiteLucrare(const std::string& adresa, const std::vector<std::uint8_t>& bon) {
    const nlohmann::json raspuns =
        invocaGazda(host::commands::kTiparesteLucrare, {{"adresa", adresa}, {"date", bon}});
    return {citesteNume(raspuns, "rezultat", kRezultate), citesteNume(raspuns, "stare", kStari),
            raspuns.at("mesaj").get<std::string>()};
}

}  // namespace velmora
