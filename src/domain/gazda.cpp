#include "domain/gazda.h"

#include "domain/host_error.h"
#include "host/host.h"

namespace velmora {

nlohmann::json invocaGazda(std::string_view comanda, const nlohmann::json& argumente) {
    CommandResult rezultat = host::Host::current().invoke(comanda, argumente);
    if (!rezultat.ok()) {
        throw HostError(rezultat.message(), rezultat.kind());
    }
    return rezultat.value();
}

}  // namespace velmora
