/*
 * Computes SHA-256 as hexadecimal text through OpenSSL and offers the same computation to SQL
 * through a callback registered on a connection.
 */
#include "store/sha256_hex.h"

#include <openssl/evp.h>
#include <sqlite3.h>

#include <array>
#include <stdexcept>

namespace velmora::store {

namespace {

void sqlSha256Hex(sqlite3_context* context, int, sqlite3_value** arguments) {
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
    // The length is asked for after the text, since converting a value to text can change its byte
    // count.
    const int length = sqlite3_value_bytes(arguments[0]);
    try {
        const std::string digest = sha256Hex(std::string_view(text, length));
        // SQLITE_TRANSIENT makes SQLite copy the text, because the local string is gone once the
        // callback returns.
        sqlite3_result_text(context, digest.c_str(), static_cast<int>(digest.size()),
                            SQLITE_TRANSIENT);
    } catch (const std::exception& failure) {
        // An exception must not pass through SQLite's C code, so it becomes an SQL error.
        sqlite3_result_error(context, failure.what(), -1);
    }
}

}  // namespace

std::string sha256Hex(std::string_view bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) !=
        1) {
        throw std::runtime_error("SHA-256 digest failed");
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * length);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: byte 0xaf becomes "af".
        hex += kDigits[digest[i] >> 4];
        hex += kDigits[digest[i] & 0x0f];
    }
    return hex;
}

void defineSha256Hex(sqlite3* db) {
    sqlite3_create_function_v2(db, "sha256_hex", 1,
                               SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                               &sqlSha256Hex, nullptr, nullptr, nullptr);
}

}  // namespace velmora::store
