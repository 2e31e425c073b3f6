#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

namespace velmora {

// Sends one command to the current host and answers its value; the host's failure message is
// thrown as HostError, unchanged. The one way the domain reaches the host.
nlohmann::json invocaGazda(std::string_view comanda, const nlohmann::json& argumente);

}  // namespace velmora
