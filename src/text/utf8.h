#pragma once

#include <cstddef>
#include <string_view>

namespace velmora::utf8 {

// One character read from UTF-8 text: its code point and how many bytes it takes.
// A malformed or truncated sequence reads as U+FFFD taking one byte, so scanning never stalls
// and never reads past the end.
struct Caracter {
    char32_t cod;
    std::size_t octeti;
};

Caracter citesteLa(std::string_view text, std::size_t pozitie);

// The length of the text as the screens and tickets count it: one per character of the Basic
// Multilingual Plane, two for a character beyond it (UTF-16 code units).
std::size_t lungime(std::string_view text);

// The longest leading piece of the text that holds at most `unitati` UTF-16 code units without
// splitting a character.
std::string_view prefix(std::string_view text, std::size_t unitati);

}  // namespace velmora::utf8
