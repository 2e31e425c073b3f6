#include "host/terminal_name.h"

#include <unistd.h>

#include <array>
#include <cstdlib>

namespace velmora::host {

std::string terminalName() {
    if (const char* named = std::getenv(kTerminalVariable); named != nullptr && *named != '\0') {
        return named;
    }
    // Read on every call: it is cheap, and a name changed while the program runs is the one
    // the next event should carry.
    std::array<char, 256> name{};
    if (gethostname(name.data(), name.size() - 1) == 0 && name[0] != '\0') {
        return name.data();
    }
    return "necunoscut";
}

}  // namespace velmora::host
