/*
 * Consumes the input from the front through one shared view, so the order of the calls decides
 * which bytes each read gets.
 */
#include "support/fuzz_input.h"

namespace velmora::fuzz {

std::uint8_t FuzzInput::byte() {
    if (rest_.empty()) {
        return 0;
    }
    const auto value = static_cast<std::uint8_t>(rest_.front());
    rest_.remove_prefix(1);
    return value;
}

// Needs minimum <= maximum. With the range 0 to 300 two bytes are read: 0x01 0x90 make 400, and
// 400 % 301 gives 99.
std::int64_t FuzzInput::integer(std::int64_t minimum, std::int64_t maximum) {
    const std::uint64_t span =
        static_cast<std::uint64_t>(maximum) - static_cast<std::uint64_t>(minimum);
    std::uint64_t value = 0;
    for (std::uint64_t seen = span; seen != 0 && !rest_.empty(); seen >>= 8) {
        value = (value << 8) | byte();
    }
    // For the full 64-bit range span + 1 would wrap to 0 and the modulo would divide by zero.
    const std::uint64_t offset = span == UINT64_MAX ? value : value % (span + 1);
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(minimum) + offset);
}

std::string FuzzInput::text() {
    const std::size_t end = rest_.find(static_cast<char>(kSeparator));
    std::string value(rest_.substr(0, end));
    rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
    return value;
}

}  // namespace velmora::fuzz
