#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora::fuzz {

// UTF-8 as the standard defines it (no overlong forms, no surrogates, nothing past U+10FFFF),
// written apart from the program's own reader so that the two check each other.
bool isValidUtf8(std::string_view text);

// The text with every byte that does not start a valid character replaced by U+FFFD.
std::string repairedUtf8(std::string_view text);

// The number of characters (code points) of valid UTF-8 text: what a printer gives a column each.
std::size_t codePoints(std::string_view text);

}  // namespace velmora::fuzz
