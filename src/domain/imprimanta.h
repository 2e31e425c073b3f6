#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velmora {

inline constexpr const char* kImprimantaNeconfigurata =
    "Imprimanta nu e configurată. Mergi la Administrare → Setări.";

// Sends a finished ticket to the network printer at `adresa` (IP:port) through the host's
// tipareste_raw command. Throws HostError with the host's message when it fails.
void trimiteLaImprimanta(const std::string& adresa, const std::vector<std::uint8_t>& bon);

// What became of a ticket sent with trimiteLucrare. Each asks for a different follow-up:
enum class RezultatTiparire {
    Tiparit,      // the printer read the whole ticket
    Netrimis,     // nothing reached the printer: it may be sent again
    Neconfirmat,  // it may or may not have come out: never sent again without a person
};

// The printer's state as its status answer gave it; Necunoscuta for a printer that has no status
// or did not answer.
enum class StareImprimanta { Ok, FaraHartie, CapacDeschis, Offline, Necunoscuta };

struct TiparireLucrare {
    RezultatTiparire rezultat;
    StareImprimanta stare;
    std::string mesaj;  // for staff; empty when printed
};

// Sends a ticket through the host's tipareste_lucrare command. Throws HostError with the host's
// message for an invalid address; every other outcome is answered.
TiparireLucrare trimiteLucrare(const std::string& adresa, const std::vector<std::uint8_t>& bon);

}  // namespace velmora
