#pragma once

#include <string>
#include <string_view>

struct sqlite3;

namespace velmora::store {

// The SHA-256 digest of `bytes` as 64 lowercase hexadecimal digits.
std::string sha256Hex(std::string_view bytes);

// Gives the connection the SQL function sha256_hex(text), the same digest as above and as the
// function of that name in a shared database; null gives null.
void defineSha256Hex(sqlite3* db);

}  // namespace velmora::store
