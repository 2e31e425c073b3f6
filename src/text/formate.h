#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// Money and quantity texts shared by every screen. Pure functions: fixed separators, whatever
// the machine's locale.

// 3250 -> "32,50 lei"; -50 -> "-0,50 lei".
std::string formatLei(std::int64_t bani);

// 3250 -> "32,50": the form a price field is filled with and parseazaPret reads back.
std::string formatSuma(std::int64_t bani);

// Leu part truncated toward zero, the separator, two bani digits; "-" ahead of any negative
// amount. formatSuma uses ',', tickets use '.'.
std::string formatBani(std::int64_t bani, char separator);

// "32,50", "32.5", " 7,05 " -> bani. Anything but digits with at most one decimal point and one
// or two decimals gives no value, as does a whole part whose bani do not fit 64 bits.
std::optional<std::int64_t> parseazaPret(std::string_view text);

// The leading decimal number of the text ("2,5 kg" -> 2.5), comma or point; no value when the
// text does not start with a number or the number is not finite.
std::optional<double> citesteCantitate(std::string_view text);

// A file's size for people: "512 B" below a kilobyte, else one decimal, comma and the unit of
// 1024 that keeps the figure below 1024 once rounded ("1,2 MB", "1,0 MB" for 1048575 bytes).
std::string formatOcteti(std::uintmax_t octeti);

// Three decimals after a point, halves rounded away from zero on the exact stored value;
// a negative quantity that rounds to zero reads "-0.000".
std::string formatCantitate(double cantitate);

// True for the white space that trimming skips: ASCII blanks and line ends and the Unicode
// space separators (no-break space, the U+2000 block, ideographic space, byte-order mark…),
// given as a code point.
bool esteSpatiuAlb(char32_t codePoint);

}  // namespace velmora
