// The money and quantity texts: whatever is typed into a price or quantity field, and whatever
// amount or quantity is shown. Each reader is checked against a plain restatement of its rule
// (for texts of ASCII characters, where white space is unambiguous), each writer against its
// format and against the reader: a written amount or quantity reads back as itself.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/check.h"
#include "support/utf8_check.h"
#include "text/formate.h"
#include "text/text_formular.h"

namespace velmora::fuzz {
namespace {

// Wide enough to hold any amount times 100 without overflow.
__extension__ using Wide = __int128;

bool asciiBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool digit(char c) {
    return c >= '0' && c <= '9';
}

bool allAscii(std::string_view text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

std::string withFirstCommaAsPoint(std::string_view text) {
    std::string copy(text);
    if (auto comma = copy.find(','); comma != std::string::npos) {
        copy[comma] = '.';
    }
    return copy;
}

std::string_view trimmedAscii(std::string_view text) {
    while (!text.empty() && asciiBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && asciiBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The price rule: digits, then optionally a point and one or two digits; exact bani, nothing
// when they do not fit 64 bits.
std::optional<std::int64_t> expectedPrice(std::string_view typed) {
    const std::string text = withFirstCommaAsPoint(trimmedAscii(typed));
    std::size_t whole = 0;
    while (whole < text.size() && digit(text[whole])) {
        ++whole;
    }
    if (whole == 0) {
        return std::nullopt;
    }
    std::size_t decimals = 0;
    if (whole < text.size()) {
        if (text[whole] != '.') {
            return std::nullopt;
        }
        decimals = text.size() - whole - 1;
        if (decimals < 1 || decimals > 2 || !digit(text[whole + 1]) ||
            (decimals == 2 && !digit(text[whole + 2]))) {
            return std::nullopt;
        }
    }
    Wide bani = 0;
    for (std::size_t i = 0; i < whole; ++i) {
        bani = bani * 10 + (text[i] - '0');
        if (bani > INT64_MAX) {
            return std::nullopt;
        }
    }
    bani *= 100;
    if (decimals >= 1) {
        bani += (text[whole + 1] - '0') * 10;
    }
    if (decimals == 2) {
        bani += text[whole + 2] - '0';
    }
    if (bani > INT64_MAX) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(bani);
}

std::string describe(std::optional<std::int64_t> value) {
    return value ? std::to_string(*value) : "no value";
}

void checkPriceReader(std::string_view typed) {
    const std::optional<std::int64_t> read = parseazaPret(typed);
    if (allAscii(typed)) {
        const std::optional<std::int64_t> expected = expectedPrice(typed);
        FUZZ_CHECK(
            read == expected, "parseazaPret follows the price rule",
            "'" + std::string(typed) + "' read " + describe(read) + ", rule " + describe(expected));
    }
    if (read) {
        FUZZ_CHECK(*read >= 0, "a read price is never negative", std::string(typed));
        FUZZ_CHECK(parseazaPret(" \t" + std::string(typed) + "\u00A0\n") == read,
                   "blanks around a price change nothing", std::string(typed));
    }
}

// formatSuma: "-" only for a negative amount, the leu part in digits without leading zeros, a
// comma, two bani digits; the text stands for exactly the amount.
void checkAmountWriters(std::int64_t bani) {
    const std::string suma = formatSuma(bani);
    FUZZ_CHECK(formatLei(bani) == suma + " lei", "formatLei is formatSuma and \" lei\"", suma);
    std::string withPoint = suma;
    withPoint[withPoint.size() - 3] = '.';
    FUZZ_CHECK(formatBani(bani, '.') == withPoint, "formatBani differs only in its separator",
               suma);

    std::string_view text = suma;
    const bool negative = !text.empty() && text.front() == '-';
    FUZZ_CHECK(negative == (bani < 0), "a sign exactly on negative amounts", suma);
    if (negative) {
        text.remove_prefix(1);
    }
    const std::size_t whole = text.size() - 3;
    FUZZ_CHECK(
        text.size() >= 4 && text[whole] == ',' && digit(text[whole + 1]) && digit(text[whole + 2]),
        "two bani digits after a comma", suma);
    Wide magnitude = 0;
    for (std::size_t i = 0; i < whole; ++i) {
        FUZZ_CHECK(digit(text[i]) && (i > 0 || text[i] != '0' || whole == 1),
                   "the leu part is plain digits without leading zeros", suma);
        magnitude = magnitude * 10 + (text[i] - '0');
    }
    magnitude = magnitude * 100 + (text[whole + 1] - '0') * 10 + (text[whole + 2] - '0');
    FUZZ_CHECK((negative ? -magnitude : magnitude) == bani, "the text stands for the amount", suma);

    const std::optional<std::int64_t> readBack = parseazaPret(suma);
    if (bani >= 0) {
        FUZZ_CHECK(readBack == bani, "an edit form reads back as its amount",
                   suma + " read " + describe(readBack));
    } else {
        FUZZ_CHECK(!readBack, "a negative edit form is not a price", suma);
    }
}

// The quantity rule on texts of ASCII characters: after the first comma becomes a point and
// leading blanks are skipped, the longest decimal number (sign, digits with an optional point,
// or a point and digits, then an optional exponent) is the value when it is finite.
std::optional<double> expectedQuantity(std::string_view typed, bool& decided) {
    const std::string copy = withFirstCommaAsPoint(typed);
    std::size_t i = 0;
    while (i < copy.size() && asciiBlank(copy[i])) {
        ++i;
    }
    // A character beyond ASCII might be one of the Unicode blanks the reader also skips.
    decided = i == copy.size() || static_cast<unsigned char>(copy[i]) < 0x80;
    const std::size_t start = i;
    if (i < copy.size() && (copy[i] == '+' || copy[i] == '-')) {
        ++i;
    }
    std::size_t digits = 0;
    while (i < copy.size() && digit(copy[i])) {
        ++i;
        ++digits;
    }
    if (i < copy.size() && copy[i] == '.') {
        std::size_t after = i + 1;
        std::size_t decimals = 0;
        while (after < copy.size() && digit(copy[after])) {
            ++after;
            ++decimals;
        }
        if (digits + decimals > 0) {
            i = after;
            digits += decimals;
        }
    }
    if (digits == 0) {
        return std::nullopt;
    }
    if (i < copy.size() && (copy[i] == 'e' || copy[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < copy.size() && (copy[j] == '+' || copy[j] == '-')) {
            ++j;
        }
        std::size_t exponentDigits = 0;
        while (j < copy.size() && digit(copy[j])) {
            ++j;
            ++exponentDigits;
        }
        if (exponentDigits > 0) {
            i = j;
        }
    }
    const std::string number = copy.substr(start, i - start);
    const double value = std::strtod(number.c_str(), nullptr);
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::string describe(std::optional<double> value) {
    if (!value) {
        return "no value";
    }
    char text[64];
    std::snprintf(text, sizeof text, "%a", *value);
    return text;
}

bool sameDouble(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void checkQuantityReader(std::string_view typed) {
    const std::optional<double> read = citesteCantitate(typed);
    if (read) {
        FUZZ_CHECK(std::isfinite(*read), "a read quantity is finite", std::string(typed));
    }
    bool decided = false;
    const std::optional<double> expected = expectedQuantity(typed, decided);
    if (decided) {
        FUZZ_CHECK(
            read.has_value() == expected.has_value() && (!read || sameDouble(*read, *expected)),
            "citesteCantitate follows the quantity rule",
            "'" + std::string(typed) + "' read " + describe(read) + ", rule " + describe(expected));
    }
}

// Three decimals, halves away from zero, from the exact decimal expansion of the double (every
// double has one of at most 1074 decimals, which %.1074f prints in full).
std::string expectedQuantityText(double quantity) {
    std::vector<char> exact(1500);
    std::snprintf(exact.data(), exact.size(), "%.1074f", std::fabs(quantity));
    const std::string full(exact.data());
    const std::size_t point = full.find('.');
    std::string kept = full.substr(0, point) + full.substr(point + 1, 3);
    const std::string tail = full.substr(point + 4);
    const bool up = tail[0] >= '5';  // at or past the half: exactly half also goes away from 0
    if (up) {
        std::size_t i = kept.size();
        bool carry = true;
        while (carry && i > 0) {
            --i;
            carry = kept[i] == '9';
            kept[i] = carry ? '0' : static_cast<char>(kept[i] + 1);
        }
        if (carry) {
            kept.insert(kept.begin(), '1');
        }
    }
    std::string text = kept.substr(0, kept.size() - 3) + "." + kept.substr(kept.size() - 3);
    return quantity < 0 ? "-" + text : text;
}

void checkQuantityWriter(double quantity) {
    if (!std::isfinite(quantity)) {
        return;
    }
    const std::string written = formatCantitate(quantity);
    FUZZ_CHECK(written == expectedQuantityText(quantity),
               "formatCantitate rounds to thousandths, halves away from zero",
               describe(std::optional<double>(quantity)) + " written " + written + ", rule " +
                   expectedQuantityText(quantity));
    const std::optional<double> readBack = citesteCantitate(written);
    FUZZ_CHECK(readBack && std::fabs(*readBack - quantity) <=
                               0.0005 * (1 + 1e-12) + std::fabs(quantity) * 1e-15,
               "a written quantity reads back within half a thousandth", written);
}

// Form fields: stripAlb leaves no blank at either end, gives valid UTF-8 and is stable; on valid
// UTF-8 it only cuts the ends. citestePozitie reads the leading integer, stopping at the 64-bit
// limits.
void checkFormFields(std::string_view typed) {
    const std::string stripped = stripAlb(typed);
    FUZZ_CHECK(stripAlb(stripped) == stripped, "stripAlb is stable", stripped);
    FUZZ_CHECK(isValidUtf8(stripped), "stripAlb gives valid UTF-8", stripped);
    FUZZ_CHECK(!isValidUtf8(typed) || typed.find(stripped) != std::string_view::npos,
               "stripAlb only cuts the ends", stripped);

    std::size_t i = 0;
    while (i < typed.size() && asciiBlank(typed[i])) {
        ++i;
    }
    if (i < typed.size() && static_cast<unsigned char>(typed[i]) >= 0x80) {
        return;
    }
    bool negative = false;
    if (i < typed.size() && (typed[i] == '+' || typed[i] == '-')) {
        negative = typed[i] == '-';
        ++i;
    }
    Wide value = 0;
    for (; i < typed.size() && digit(typed[i]); ++i) {
        value = std::min<Wide>(value * 10 + (typed[i] - '0'), INT64_MAX);
    }
    const auto expected = static_cast<std::int64_t>(negative ? -value : value);
    FUZZ_CHECK(citestePozitie(typed) == expected, "citestePozitie reads the leading integer",
               std::string(typed));
}

}  // namespace
}  // namespace velmora::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velmora::fuzz;
    const std::string_view typed(reinterpret_cast<const char*>(data), size);
    checkPriceReader(typed);
    checkQuantityReader(typed);
    checkFormFields(typed);
    if (const auto price = velmora::parseazaPret(typed)) {
        checkAmountWriters(*price);
    }
    if (const auto quantity = velmora::citesteCantitate(typed)) {
        checkQuantityWriter(*quantity);
    }
    // The first eight bytes also stand for any amount and any double, edge values included.
    if (size >= 8) {
        std::int64_t bani = 0;
        double quantity = 0;
        std::memcpy(&bani, data, sizeof bani);
        std::memcpy(&quantity, data, sizeof quantity);
        checkAmountWriters(bani);
        checkQuantityWriter(quantity);
    }
    return 0;
}
