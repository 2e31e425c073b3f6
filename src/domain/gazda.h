#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

#include "store/rows.h"

namespace velmora {

// Sends one command to the current host and answers its value; the host's failure message is
// thrown as HostError, unchanged. The one way the domain reaches the host.
nlohmann::json invocaGazda(std::string_view comanda, const nlohmann::json& argumente);

// The same for a command answering rows (a select): its rows as the host gives them, read
// without turning them into JSON first.
store::Rows invocaGazdaPentruRanduri(std::string_view comanda, const nlohmann::json& argumente);

}  // namespace velmora
