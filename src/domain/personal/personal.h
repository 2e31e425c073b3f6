#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

// One person of the staff, as the "Personal" tab and the login screen list them. The PIN's hash
// never leaves the domain.
struct RandPersoana {
    std::int64_t id = 0;
    std::string nume;
    std::string rol;
    std::int64_t activ = 1;
    std::optional<std::string> blocat_pana;  // set while (or since) wrong PINs locked them

    bool esteActiv() const { return activ != 0; }
    bool operator==(const RandPersoana&) const = default;
};

struct ValoriPersoana {
    std::string nume;
    std::string rol;
};

// Everyone, the active first, then by name. Throws HostError with the host's message.
std::vector<RandPersoana> totPersonalul();
// The active people, by name: the names the login screen offers.
std::vector<RandPersoana> persoaneActive();

// Each write below checks the "personal" right, checks its input (kNumeObligatoriu,
// kRolNecunoscut, kPinInvalid) and writes its audit event in the same transaction; each throws
// HostError with the message of what refused it.

// Adds a person with their PIN and answers the id. The first person of the restaurant must be an
// administrator (kPrimulEAdministrator); adding them turns login on for every terminal.
std::int64_t adaugaPersoana(const ValoriPersoana& valori, const std::string& pin);
// Renames or changes the role; the last active administrator stays one (kUltimulAdministrator).
void modificaPersoana(std::int64_t id, const ValoriPersoana& valori);
// Deactivating the last active administrator is refused (kUltimulAdministrator).
void seteazaPersoanaActiva(std::int64_t id, bool activ);
// A new PIN, which also lifts a lock.
void reseteazaPin(std::int64_t id, const std::string& pin);

// Seconds without a touch after which the PIN screen returns (setting, 90 by default, 0 never).
inline constexpr char kInactivitateSecunde[] = "inactivitate_secunde";
inline constexpr int kInactivitateImplicita = 90;
int citesteInactivitate();
void scrieInactivitate(int secunde);

}  // namespace velmora
