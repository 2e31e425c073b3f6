/*
 * Checks, repairs and counts UTF-8. isValidUtf8 and repairedUtf8 walk the text with the same step,
 * validCharacterAt: the first stops where it answers 0, the second puts in a replacement and goes
 * on. codePoints does no validation and counts the bytes that are not continuation bytes, so its
 * result is meaningful only for valid text.
 */
#include "support/utf8_check.h"

namespace velmora::fuzz {

namespace {

// The length of the valid character starting at `at`, or 0 when none starts there.
std::size_t validCharacterAt(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;  // the allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // E0 80 80 would be an overlong U+0000, and ED A0 80 the surrogate U+D800; the narrower
        // second byte excludes both.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // F0 80 would begin an overlong form, and F4 90 80 80 would be U+110000, just past the
        // last code point.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // Must come before the later bytes are read; a character cut off by the end of the text counts
    // as invalid.
    if (at + length > text.size()) {
        return 0;
    }
    const auto second = static_cast<unsigned char>(text[at + 1]);
    if (second < low || second > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) {
            return 0;
        }
    }
    return length;
}

}  // namespace

bool isValidUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = validCharacterAt(text, at);
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}

std::string repairedUtf8(std::string_view text) {
    std::string repaired;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = validCharacterAt(text, at);
        if (length == 0) {
            repaired += "\xEF\xBF\xBD";
            // Moves one byte only, so the bytes after a bad lead are judged on their own: a text
            // ending in E2 82 gets two replacements.
            ++at;
        } else {
            repaired.append(text.substr(at, length));
            at += length;
        }
    }
    return repaired;
}

std::size_t codePoints(std::string_view text) {
    std::size_t count = 0;
    for (char c : text) {
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

}  // namespace velmora::fuzz
