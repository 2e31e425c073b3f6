#include "store/sqlite_file_name.h"

#include <array>
#include <cstdio>

#include "store/store_error.h"

namespace velmora::store {

namespace {

constexpr char kRule[] =
    " (the SQLite file must be a plain name in the configuration directory: not empty, \".\" or "
    "\"..\", without \"/\", \"\\\" or control characters)";

// The length of the control character that starts at `at` (C0 and DEL one byte, C1 two bytes
// in UTF-8), or 0.
std::size_t controlLength(const std::string& text, std::size_t at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x20 || byte == 0x7f) {
        return 1;
    }
    if (byte == 0xc2 && at + 1 < text.size()) {
        const auto next = static_cast<unsigned char>(text[at + 1]);
        return next >= 0x80 && next <= 0x9f ? 2 : 0;
    }
    return 0;
}

// The connection string with its control characters written as \u escapes: the message shows
// on screen and on standard error, where a raw one would hide or garble the name.
std::string printable(const std::string& db) {
    std::string text;
    for (std::size_t at = 0; at < db.size();) {
        const std::size_t length = controlLength(db, at);
        if (length == 0) {
            text += db[at++];
            continue;
        }
        const auto code = static_cast<unsigned char>(db[at + length - 1]);
        std::array<char, 8> escape{};
        std::snprintf(escape.data(), escape.size(), "\\u%04x", static_cast<unsigned>(code));
        text += escape.data();
        at += length;
    }
    return text;
}

bool isPlainName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    for (std::size_t at = 0; at < name.size(); ++at) {
        if (name[at] == '/' || name[at] == '\\' || controlLength(name, at) != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string sqliteFileName(const std::string& db) {
    std::string name = db.substr(db.find(':') + 1);
    if (!isPlainName(name)) {
        throw StoreError("invalid connection url: " + printable(db) + kRule);
    }
    return name;
}

}  // namespace velmora::store
