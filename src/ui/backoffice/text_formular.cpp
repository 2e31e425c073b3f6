/*
 * Trims white space from form text and reads whole numbers out of it, working on UTF-8 bytes.
 * albLa recognises a white space character from its first byte, and both public functions skip
 * leading ones with it; albInainte uses it to find one that ends at a given place.
 */
#include "ui/backoffice/text_formular.h"

#include <limits>

namespace velmora {

namespace {

// The length of the white space character that starts `text` at `at`, or 0.
std::size_t albLa(std::string_view text, std::size_t at) {
    // Reading past the end gives 0, which is part of no white space character, so a sequence cut
    // short is not matched and loops over albLa stop at the end.
    const auto byte = [&](std::size_t i) {
        return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u;
    };
    const unsigned char first = byte(at);
    if (first == ' ' || (first >= 0x09 && first <= 0x0D)) {
        return 1;
    }
    if (first == 0xC2 && byte(at + 1) == 0xA0) {
        return 2;  // U+00A0 no-break space
    }
    if (first == 0xE1 && byte(at + 1) == 0x9A && byte(at + 2) == 0x80) {
        return 3;  // U+1680
    }
    if (first == 0xE2 && byte(at + 1) == 0x80) {
        const unsigned char third = byte(at + 2);
        if ((third >= 0x80 && third <= 0x8A) || third == 0xA8 || third == 0xA9 || third == 0xAF) {
            return 3;  // U+2000–U+200A, U+2028, U+2029, U+202F
        }
    }
    if (first == 0xE2 && byte(at + 1) == 0x81 && byte(at + 2) == 0x9F) {
        return 3;  // U+205F
    }
    if (first == 0xE3 && byte(at + 1) == 0x80 && byte(at + 2) == 0x80) {
        return 3;  // U+3000
    }
    if (first == 0xEF && byte(at + 1) == 0xBB && byte(at + 2) == 0xBF) {
        return 3;  // U+FEFF
    }
    return 0;
}

// Whether a white space character of `length` bytes ends exactly at `end`.
std::size_t albInainte(std::string_view text, std::size_t end) {
    // The last byte alone does not decide: A0 ends both U+00A0 (C2 A0) and the letter à (C3 A0),
    // so each possible start is tested.
    for (std::size_t length = 1; length <= 3 && length <= end; ++length) {
        if (albLa(text, end - length) == length) {
            return length;
        }
    }
    return 0;
}

}  // namespace

std::string stripAlb(std::string_view text) {
    std::size_t begin = 0;
    while (std::size_t length = albLa(text, begin)) {
        begin += length;
    }
    std::size_t end = text.size();
    while (end > begin) {
        const std::size_t length = albInainte(text, end);
        if (length == 0) {
            break;
        }
        end -= length;
    }
    return std::string(text.substr(begin, end - begin));
}

// Takes one optional sign and reads digits up to the first other character: " -12a" gives -12, and
// text with no digits gives 0.
std::int64_t citestePozitie(std::string_view text) {
    std::size_t at = 0;
    while (std::size_t length = albLa(text, at)) {
        at += length;
    }
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max();
    std::int64_t value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        const int digit = text[at] - '0';
        // Tested before multiplying, so the value stops at the limit instead of overflowing. After
        // 922337203685477580, a 7 gives exactly the limit and an 8 is held at it. The negated
        // limit also fits.
        value = value > (limit - digit) / 10 ? limit : value * 10 + digit;
    }
    return negative ? -value : value;
}

}  // namespace velmora
