#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "domain/catalog/liste_active.h"

namespace velmora {

// The tables overview: every active table by position, with the id of its open order (if any)
// and the sum of that order's lines. Throws HostError with the host's message.
std::vector<RandMasa> citesteMese();

// Its statement, the same on both engines.
extern const std::string kInterogareMese;

}  // namespace velmora
