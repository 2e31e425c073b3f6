#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace velmora::fuzz {

// Reads a fuzzer's bytes as a sequence of small values. Texts are separated by 0xFF, a byte that
// never occurs in UTF-8, so a text may hold any valid character including NUL and line breaks.
// Once the bytes run out every read gives its empty or smallest value: any input is usable.
class FuzzInput {
  public:
    static constexpr unsigned char kSeparator = 0xFF;

    FuzzInput(const std::uint8_t* data, std::size_t size)
        : rest_(reinterpret_cast<const char*>(data), size) {}

    bool empty() const { return rest_.empty(); }
    std::uint8_t byte();
    // A whole number in [minimum, maximum], read from as many bytes as the range needs.
    std::int64_t integer(std::int64_t minimum, std::int64_t maximum);
    // The bytes up to the next separator (which is consumed) or to the end.
    std::string text();
    // Everything not read yet.
    std::string_view rest() const { return rest_; }

  private:
    std::string_view rest_;
};

}  // namespace velmora::fuzz
