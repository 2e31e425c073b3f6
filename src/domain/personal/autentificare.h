#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "domain/sesiune.h"

namespace velmora {

// The setting that turns login on ("da") for every terminal; written with the first person.
inline constexpr char kAutentificare[] = "autentificare";

// Reads whether login is on and remembers it for this terminal's rights checks.
bool citesteAutentificare();

// Checks `pin` against the person's (taking 50–250 ms: run it off the GUI thread). A wrong PIN
// is counted in the database, so the fifth in a row on any terminal locks the person for five
// minutes. Throws HostError with kPinGresit, mesajBlocat(…), kPersoanaInactiva or
// kPersoanaNegasita; each failure and each lock is in the audit log.
struct PersoanaVerificata {
    std::int64_t id = 0;
    std::string nume;
    std::string rol;
};
PersoanaVerificata verificaPin(std::int64_t persoanaId, std::string_view pin);

// Logs the person in at this terminal (verificaPin, then their role's rights are read and the
// login is in the audit log) and answers who is now logged in.
Utilizator autentifica(std::int64_t persoanaId, std::string_view pin);

// The person at this terminal leaves it: nobody is logged in until the next login.
void iesire();

// Turns login on again for every terminal (the "personal" right; an active administrator must
// exist, kFaraAdministrator otherwise); logged.
void pornesteAutentificarea();

// Turns login off again, which only an administrator's PIN may do; logged.
void opresteAutentificarea(std::int64_t administratorId, std::string_view pin);

}  // namespace velmora
