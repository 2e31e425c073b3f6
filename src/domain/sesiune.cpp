/*
 * Holds the process-wide login state: an atomic flag for whether login is on, and the current
 * person behind a mutex. Setting one leaves the other unchanged.
 */
#include "domain/sesiune.h"

#include <atomic>
#include <mutex>

namespace velmora {

namespace {

std::atomic<bool> autentificare{false};
std::mutex utilizatorMutex;
std::optional<Utilizator> utilizator;

}  // namespace

bool autentificareActiva() {
    return autentificare.load();
}

void seteazaAutentificareActiva(bool activa) {
    autentificare.store(activa);
}

std::optional<Utilizator> utilizatorCurent() {
    std::lock_guard lock(utilizatorMutex);
    // The copy is made under the lock, so a later login or logout cannot alter what the caller
    // holds.
    return utilizator;
}

void seteazaUtilizator(std::optional<Utilizator> nou) {
    std::lock_guard lock(utilizatorMutex);
    utilizator = std::move(nou);
}

std::optional<std::int64_t> actorCurent() {
    std::lock_guard lock(utilizatorMutex);
    if (!utilizator) {
        return std::nullopt;
    }
    return utilizator->id;
}

}  // namespace velmora
