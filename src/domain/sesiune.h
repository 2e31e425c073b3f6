#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace velmora {

// Who is working at this terminal. Nobody until a login, and nobody for as long as the
// restaurant has not turned login on: then every action is allowed, as before there was staff.
struct Utilizator {
    std::int64_t id = 0;
    std::string nume;
    std::string rol;
    std::set<std::string> drepturi;  // the role's actions, read from the rights table at login

    bool poate(const std::string& actiune) const { return drepturi.count(actiune) > 0; }
};

// Whether this terminal asks for a login, as last read from the database (see
// citesteAutentificare). Safe from several threads.
bool autentificareActiva();
void seteazaAutentificareActiva(bool activa);

// The person logged in at this terminal, if any. Safe from several threads.
std::optional<Utilizator> utilizatorCurent();
void seteazaUtilizator(std::optional<Utilizator> utilizator);

// The id recorded as the actor of what this terminal does now: the logged-in person's, or none.
std::optional<std::int64_t> actorCurent();

}  // namespace velmora
