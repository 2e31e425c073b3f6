#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velmora {

// Removes white space from both ends of a UTF-8 text, by the same rule as price texts: ASCII
// blanks and line breaks and the Unicode spaces a paste can bring (no-break space, …). Every byte
// that is not part of valid UTF-8 becomes U+FFFD, so what a form stores always reads back as text.
std::string stripAlb(std::string_view text);

// Reads a position field as its leading integer: leading white space skipped, an optional sign,
// decimal digits, the rest ignored. Text without leading digits gives 0; a number too large for
// 64 bits stops at the nearest limit.
std::int64_t citestePozitie(std::string_view text);

}  // namespace velmora
