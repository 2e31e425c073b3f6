#pragma once

#include <string>
#include <string_view>

namespace velmora {

// Folds the fourteen Romanian letters with diacritics (ă â î ș ş ț ţ and their capitals, in both
// the comma-below and the cedilla forms) to their plain letters, for printers without a
// Romanian code page. Every other character, and any malformed byte, is left as it is.
std::string faraDiacritice(std::string_view text);

}  // namespace velmora
