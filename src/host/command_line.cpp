// Temporary stand-in until the command-line mode lands.
#include "host/command_line.h"

namespace velmora::host {

std::optional<int> runCommandLine(int, char**) { return std::nullopt; }

}  // namespace velmora::host
