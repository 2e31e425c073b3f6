#pragma once

#include <string>

namespace velmora::host {

// The variable that names this terminal over its host name (tests run two terminals on one
// machine; a till may want a name of its own).
inline constexpr char kTerminalVariable[] = "VELMORA_TERMINAL";

// The name this terminal writes beside what it does: $VELMORA_TERMINAL when set and not empty,
// else the machine's host name, else "necunoscut".
std::string terminalName();

}  // namespace velmora::host
