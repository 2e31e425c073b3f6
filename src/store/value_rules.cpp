/*
 * Carries values between JSON and SQLite in both directions. On the way in, bindParameters picks a
 * list value for each placeholder and bindValue chooses its SQLite type; on the way out,
 * columnValue goes by the type each stored value has, not by the column's declaration. The two are
 * not mirror images: an array is bound as JSON text and comes back as a string, while a blob comes
 * back as an array of numbers.
 */
#include "store/value_rules.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "store/store_error.h"

namespace velmora::store {

namespace {

const std::string kInvalidData = "encountered unexpected or invalid data: ";

// The number of a "$N"/"?N" name, or nothing when the part after the sigil is not all digits.
// Numbers too large to matter saturate: they are past any list anyway.
std::optional<std::size_t> placeholderNumber(std::string_view digits) {
    if (digits.empty()) {
        return std::nullopt;
    }
    std::size_t number = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        // Below this limit, ten times the number plus a digit still fits. Past it further digits
        // no longer change the number, but they are still checked, so a stray letter is refused
        // however long the name is.
        if (number < std::numeric_limits<std::size_t>::max() / 10 - 10) {
            number = number * 10 + static_cast<std::size_t>(c - '0');
        }
    }
    return number;
}

// The lead byte gives the sequence length and its first bits, and each continuation byte adds six
// more. E2 82 AC starts as 0x02, grows to 0x82 and ends as 0x20AC.
bool isValidUtf8(const unsigned char* s, std::size_t n) {
    std::size_t i = 0;
    while (i < n) {
        unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        std::uint32_t codePoint = 0;
        // C0 and C1 are left out because they could only encode characters that fit in one byte.
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            codePoint = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            codePoint = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            codePoint = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is invalid; checking first keeps the loop
        // below from reading past the buffer.
        if (i + length > n) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) {
                return false;
            }
            codePoint = (codePoint << 6) | (s[i + k] & 0x3F);
        }
        // The lead byte alone does not rule these out: E0 80 80 decodes to 0 in three bytes, and
        // F4 90 80 80 to 0x110000, above the last code point.
        bool overlong = (length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000);
        bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
        if (overlong || surrogate || codePoint > 0x10FFFF) {
            return false;
        }
        i += length;
    }
    return true;
}

}  // namespace

// Plain "?" placeholders take values in order, starting after positionalOffset, and the answer is
// how many were counted. With offset 2, a statement holding two of them takes values[2] and
// values[3] and answers 2, so a caller can add that to the offset for a following statement.
// Numbered placeholders ignore the offset.
std::size_t bindParameters(Statement& statement, const nlohmann::json& values,
                           std::size_t positionalOffset) {
    sqlite3_stmt* handle = statement.handle();
    // Anything but an array, null included, counts as an empty list.
    const std::size_t available = values.is_array() ? values.size() : 0;
    const int count = sqlite3_bind_parameter_count(handle);
    std::size_t positional = positionalOffset;
    for (int index = 1; index <= count; ++index) {
        const char* rawName = sqlite3_bind_parameter_name(handle, index);
        std::size_t number = 0;
        if (rawName == nullptr) {
            number = ++positional;
        } else {
            std::string_view name(rawName);
            std::optional<std::size_t> parsed;
            if (name.front() == '?') {
                parsed = placeholderNumber(name.substr(1));
            } else if (name.front() == '$') {
                // SQLite treats "$2" as a name and gives it an index by first appearance, so the
                // number must come from the name: in "$2, $1", index 1 takes values[1] and index 2
                // takes values[0].
                parsed = placeholderNumber(name.substr(1));
                if (!parsed) {
                    throw StoreError(kInvalidData +
                                     "parameters with non-integer names are not currently "
                                     "supported: " +
                                     std::string(name.substr(1)));
                }
            }
            // Names starting with ":" or "@" end here, since neither branch parsed them.
            if (!parsed) {
                throw StoreError(kInvalidData +
                                 "unsupported SQL parameter format: " + std::string(name));
            }
            if (*parsed == 0) {
                // Values are numbered from 1; $0 would name no value at all.
                throw StoreError(kInvalidData +
                                 "parameters are numbered from 1: " + std::string(name));
            }
            number = *parsed;
        }
        // Too few values is no error: the loop ends, and SQLite reads parameters that were never
        // bound as NULL.
        if (number > available) {
            break;
        }
        bindValue(statement, index, values[number - 1]);
    }
    return positional - positionalOffset;
}

void bindValue(Statement& statement, int index, const nlohmann::json& value) {
    sqlite3_stmt* handle = statement.handle();
    int rc = SQLITE_OK;
    switch (value.type()) {
        case nlohmann::json::value_t::null:
        case nlohmann::json::value_t::discarded:
            rc = sqlite3_bind_null(handle, index);
            break;
        case nlohmann::json::value_t::string: {
            const std::string& text = value.get_ref<const std::string&>();
            rc = sqlite3_bind_text64(handle, index, text.data(), text.size(), SQLITE_TRANSIENT,
                                     SQLITE_UTF8);
            break;
        }
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float:
            // Every JSON number is bound as a double, so 7 arrives as 7.0, and a column with
            // INTEGER affinity stores it as 7 again. Whole numbers are exact up to 2^53.
            rc = sqlite3_bind_double(handle, index, value.get<double>());
            break;
        case nlohmann::json::value_t::boolean:
            // Booleans become the words "true" and "false", not 1 and 0. The literals outlive the
            // statement, so SQLite need not copy them.
            rc = sqlite3_bind_text(handle, index, value.get<bool>() ? "true" : "false", -1,
                                   SQLITE_STATIC);
            break;
        case nlohmann::json::value_t::array:
        case nlohmann::json::value_t::object:
        case nlohmann::json::value_t::binary: {
            std::string text = value.dump();
            // SQLite must copy here, because the dumped text is destroyed at the end of this
            // block.
            rc = sqlite3_bind_text64(handle, index, text.data(), text.size(), SQLITE_TRANSIENT,
                                     SQLITE_UTF8);
            break;
        }
    }
    if (rc != SQLITE_OK) {
        throw StoreError::fromDatabase(statement.database(), rc);
    }
}

nlohmann::json columnValue(const Statement& statement, int column) {
    sqlite3_stmt* handle = statement.handle();
    switch (sqlite3_column_type(handle, column)) {
        case SQLITE_INTEGER:
            return static_cast<std::int64_t>(sqlite3_column_int64(handle, column));
        case SQLITE_FLOAT: {
            double number = sqlite3_column_double(handle, column);
            // JSON has no infinity or NaN, so such a number is answered as null.
            return std::isfinite(number) ? nlohmann::json(number) : nlohmann::json(nullptr);
        }
        case SQLITE_TEXT: {
            const unsigned char* text = sqlite3_column_text(handle, column);
            // The size is asked for after the text, so it measures the UTF-8 form just fetched;
            // using it keeps any NUL inside the text.
            auto size = static_cast<std::size_t>(sqlite3_column_bytes(handle, column));
            // Invalid UTF-8 is answered as null, since the JSON library throws by default when it
            // serializes such a string.
            if (text == nullptr || !isValidUtf8(text, size)) {
                return nullptr;
            }
            return std::string(reinterpret_cast<const char*>(text), size);
        }
        case SQLITE_BLOB: {
            const auto* bytes =
                static_cast<const unsigned char*>(sqlite3_column_blob(handle, column));
            auto size = static_cast<std::size_t>(sqlite3_column_bytes(handle, column));
            // Bytes 01 FF become [1, 255]. For an empty blob SQLite gives a null pointer and size
            // 0, so the loop never reads it and the array stays empty.
            nlohmann::json array = nlohmann::json::array();
            for (std::size_t i = 0; i < size; ++i) {
                array.push_back(static_cast<int>(bytes[i]));
            }
            return array;
        }
        default:
            return nullptr;
    }
}

}  // namespace velmora::store
