/*
 * Prints the broken rule and, when there is one, the detail to stderr, then traps so that the
 * process dies abnormally.
 */
#include "support/check.h"

#include <cstdio>
#include <string>

namespace velmora::fuzz {

void fail(std::string_view rule, std::string_view detail) {
    std::fprintf(stderr, "\n*** rule broken: %s\n", std::string(rule).c_str());
    if (!detail.empty()) {
        std::fprintf(stderr, "*** seen: %s\n", std::string(detail).c_str());
    }
    std::fflush(stderr);
    __builtin_trap();
}

}  // namespace velmora::fuzz
