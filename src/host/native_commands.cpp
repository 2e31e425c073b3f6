// Temporary stand-in until the native commands land.
#include "host/native_commands.h"

namespace velmora::host {

CommandResult tiparesteRaw(const std::string&, const std::vector<std::uint8_t>&) {
    return CommandResult::failure("printer command missing");
}

CommandResult scrieFisier(const std::string&, const std::string&, const std::string&) {
    return CommandResult::failure("file command missing");
}

}  // namespace velmora::host
