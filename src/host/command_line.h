#pragma once

#include <optional>

namespace velmora::host {

// The command-line mode for support staff and scripts (--invoke, --help, --version). Returns the
// exit status when the arguments asked for it or were refused (an option neither the program nor
// its toolkit takes), or nothing when the window should start.
std::optional<int> runCommandLine(int argc, char** argv);

}  // namespace velmora::host
