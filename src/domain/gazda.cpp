/*
 * Runs a command on the current host and returns its value or its rows, both through one helper
 * that turns a failed result into an exception.
 */
#include "domain/gazda.h"

#include "domain/host_error.h"
#include "host/host.h"

namespace velmora {

namespace {

CommandResult reusita(std::string_view comanda, const nlohmann::json& argumente) {
    CommandResult rezultat = host::Host::current().invoke(comanda, argumente);
    if (!rezultat.ok()) {
        // The kind travels too, so callers can tell a plain failure from an uncertain one.
        throw HostError(rezultat.message(), rezultat.kind());
    }
    return rezultat;
}

}  // namespace

nlohmann::json invocaGazda(std::string_view comanda, const nlohmann::json& argumente) {
    return reusita(comanda, argumente).value();
}

store::Rows invocaGazdaPentruRanduri(std::string_view comanda, const nlohmann::json& argumente) {
    return reusita(comanda, argumente).rows();
}

}  // namespace velmora
