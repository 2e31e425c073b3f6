/*
 * Sends ready-made receipt bytes to a printer through the host's command, and turns a failed
 * result into a thrown HostError.
 */
#include "ui/printing/imprimanta.h"

#include "host/host.h"
#include "store/host_error.h"

namespace velmora {

void trimiteLaImprimanta(const std::string& adresa, const std::vector<std::uint8_t>& bon) {
    CommandResult rezultat =
        Host::current().invoke("tipareste_raw", {{"adresa", adresa}, {"date", bon}});
    if (!rezultat.ok()) {
        throw HostError(rezultat.message());
    }
}

}  // namespace velmora
