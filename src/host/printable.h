#pragma once

#include <string>
#include <string_view>

namespace velmora::host {

// `text` as it may be echoed to a terminal or a log: every control character is written as an
// escape (\n, \r, \t, \xNN, and \u0080 to \u009F for the UTF-8 controls), as is every byte that is
// not part of valid UTF-8, so a value can neither cut a line short, move the cursor nor hide what
// follows. Printable text, diacritics included, is left as it is.
std::string printable(std::string_view text);

}  // namespace velmora::host
