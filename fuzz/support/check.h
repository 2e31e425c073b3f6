#pragma once

#include <string_view>

namespace velmora::fuzz {

// Stops the run on a broken rule, printing what was expected and what was seen: to the fuzzer a
// wrong result is a finding just like a crash, and the input that caused it is kept.
[[noreturn]] void fail(std::string_view rule, std::string_view detail = {});

}  // namespace velmora::fuzz

// Checks a rule; the description of what was seen is only built when the rule is broken, so
// checking costs the fuzzer next to nothing.
#define FUZZ_CHECK(condition, ...)              \
    do {                                        \
        if (!(condition)) {                     \
            ::velmora::fuzz::fail(__VA_ARGS__); \
        }                                       \
    } while (false)
