#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "domain/comenzi/rand_masa.h"

namespace velmora {

// The tables overview: every active table by position, with the id of its open order (if any)
// and the sum of that order's lines. Throws HostError with the host's message.
std::vector<RandMasa> citesteMese();

// Reads the rows of the overview query as they arrive from the database.
std::vector<RandMasa> randuriMese(const nlohmann::json& randuri);

}  // namespace velmora
