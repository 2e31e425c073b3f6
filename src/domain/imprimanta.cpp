/*
 * Passes the ticket's bytes to the host as a JSON array of numbers.
 */
#include "domain/imprimanta.h"

#include "domain/gazda.h"
#include "host/command_names.h"

namespace velmora {

void trimiteLaImprimanta(const std::string& adresa, const std::vector<std::uint8_t>& bon) {
    invocaGazda(host::commands::kTiparesteRaw, {{"adresa", adresa}, {"date", bon}});
}

}  // namespace velmora
