#pragma once

#include <string_view>

namespace velmora::fuzz {

// Stops the run on a broken rule, printing what was expected and what was seen: to the fuzzer a
// wrong result is a finding just like a crash, and the input that caused it is kept.
[[noreturn]] void fail(std::string_view rule, std::string_view detail = {});

inline void check(bool holds, std::string_view rule, std::string_view detail = {}) {
    if (!holds) {
        fail(rule, detail);
    }
}

}  // namespace velmora::fuzz
