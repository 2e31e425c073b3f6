/*
 * Carries values between JSON and the text form PostgreSQL uses for parameters and results.
 * pgParameterText picks the text by the JSON type, with an empty optional standing for NULL.
 * pgColumnValue goes the other way by the column's type oid, through `number` for the numeric
 * types and pgByteaBytes for bytea. None of them keeps state between calls.
 */
#include "store/pg_value_rules.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "store/store_error.h"

namespace velmora::store {

namespace {

// Type oids of the built-in types, fixed in PostgreSQL's catalogue.
constexpr Oid kBool = 16;
constexpr Oid kBytea = 17;
constexpr Oid kInt8 = 20;
constexpr Oid kInt2 = 21;
constexpr Oid kInt4 = 23;
constexpr Oid kOid = 26;
constexpr Oid kFloat4 = 700;
constexpr Oid kFloat8 = 701;
constexpr Oid kNumeric = 1700;

// 2^63: every double below it in magnitude and without a fraction fits an int64.
constexpr double kInt64Bound = 9223372036854775808.0;

// An integer is tried first, since a double would round large ones such as 9007199254740993. Each
// try must consume the whole text: "12.5" stops the integer parse at the point and is read again
// as a double, as is an integer beyond int64.
nlohmann::json number(const char* text, std::size_t size) {
    std::int64_t whole = 0;
    auto [end, error] = std::from_chars(text, text + size, whole);
    if (error == std::errc() && end == text + size) {
        return whole;
    }
    double value = 0;
    auto [floatEnd, floatError] = std::from_chars(text, text + size, value);
    if (floatError != std::errc() || floatEnd != text + size || !std::isfinite(value)) {
        return nullptr;  // NaN, infinities, or a numeric too large for a double
    }
    return value;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

std::optional<std::string> pgParameterText(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null:
        case nlohmann::json::value_t::discarded:
            return std::nullopt;
        case nlohmann::json::value_t::string: {
            const std::string& text = value.get_ref<const std::string&>();
            if (text.find('\0') != std::string::npos) {
                throw StoreError(
                    "encountered unexpected or invalid data: a text value contains a NUL "
                    "character");
            }
            return text;
        }
        case nlohmann::json::value_t::number_integer:
            return std::to_string(value.get<std::int64_t>());
        case nlohmann::json::value_t::number_unsigned:
            return std::to_string(value.get<std::uint64_t>());
        case nlohmann::json::value_t::number_float: {
            const double number = value.get<double>();
            // NaN and the infinities are spelled out here because dump() would write them as null.
            if (std::isnan(number)) {
                return "NaN";
            }
            if (std::isinf(number)) {
                return number > 0 ? "Infinity" : "-Infinity";
            }
            // 3.0 goes out as "3", which an integer column accepts, while 2.5 falls through to
            // dump(). The bound keeps the cast defined: 1e300 is whole too, but no int64 can hold
            // it.
            if (std::trunc(number) == number && std::fabs(number) < kInt64Bound) {
                return std::to_string(static_cast<std::int64_t>(number));
            }
            return value.dump();
        }
        case nlohmann::json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case nlohmann::json::value_t::array:
        case nlohmann::json::value_t::object:
        case nlohmann::json::value_t::binary:
            return value.dump();
    }
    return std::nullopt;
}

nlohmann::json pgColumnValue(const PGresult* result, int row, int column) {
    // Tested first, as PQgetvalue gives an empty string for NULL as well.
    if (PQgetisnull(result, row, column)) {
        return nullptr;
    }
    const char* text = PQgetvalue(result, row, column);
    const auto size = static_cast<std::size_t>(PQgetlength(result, row, column));
    switch (PQftype(result, column)) {
        case kInt2:
        case kInt4:
        case kInt8:
        case kOid:
        case kFloat4:
        case kFloat8:
        case kNumeric: {
            nlohmann::json value = number(text, size);
            const Oid type = PQftype(result, column);
            // The server writes a float8 of 3 as "3", which `number` returns as an integer; the
            // cast makes it 3.0 again.
            if ((type == kFloat4 || type == kFloat8) && value.is_number_integer()) {
                return static_cast<double>(value.get<std::int64_t>());  // REAL stays a number
            }
            return value;
        }
        case kBool:
            return text[0] == 't' ? 1 : 0;
        case kBytea: {
            nlohmann::json bytes = nlohmann::json::array();
            for (unsigned char byte : pgByteaBytes(text)) {
                bytes.push_back(static_cast<int>(byte));
            }
            return bytes;
        }
        default:
            return std::string(text, size);
    }
}

// Decodes two digits at a time: in "\x0aff", 0 and a give 10, f and f give 255. Text without the
// \x prefix gives no bytes, an unpaired last digit is dropped, and a character that is no hex
// digit ends the decoding with the bytes read so far.
std::vector<unsigned char> pgByteaBytes(const char* text) {
    std::vector<unsigned char> bytes;
    if (std::strncmp(text, "\\x", 2) != 0) {
        return bytes;
    }
    for (const char* at = text + 2; at[0] != '\0' && at[1] != '\0'; at += 2) {
        const int high = hexDigit(at[0]);
        const int low = hexDigit(at[1]);
        if (high < 0 || low < 0) {
            break;
        }
        bytes.push_back(static_cast<unsigned char>(high * 16 + low));
    }
    return bytes;
}

}  // namespace velmora::store
