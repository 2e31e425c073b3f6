#pragma once

#include <string>

namespace velmora {

// A new token: 128 random bits as 32 hexadecimal digits, unique across terminals. It names a
// write so that its terminal can find it again (a line write's outcome, the tickets one send
// saved).
std::string jetonNou();

}  // namespace velmora
