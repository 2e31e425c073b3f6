#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velmora {

// Printed bytes as a text column keeps them (lower-case hexadecimal), and back: the kitchen
// tickets and the shift reports are kept so. A text that is not such hexadecimal throws HostError
// (kOctetiDeteriorati).
std::string octetiHex(const std::vector<std::uint8_t>& octeti);
std::vector<std::uint8_t> octetiDinHex(const std::string& text);

inline constexpr const char* kOctetiDeteriorati = "Bonul păstrat e deteriorat.";

}  // namespace velmora
