#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velmora {

// Sends a finished ticket to the network printer at `adresa` (IP:port) through the host's
// tipareste_raw command. Throws HostError with the host's message when it fails.
void trimiteLaImprimanta(const std::string& adresa, const std::vector<std::uint8_t>& bon);

}  // namespace velmora
