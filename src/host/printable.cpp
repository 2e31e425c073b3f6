/*
 * Makes text fit for a terminal or log in one left-to-right pass. Each step looks at the front of
 * the remaining view, writes either the bytes themselves or an escape, and removes exactly what it
 * handled, so the pass ends with the view empty. The helper that measures UTF-8 sequences decides
 * which non-ASCII bytes stay together.
 */
#include "host/printable.h"

#include <cstdint>

namespace velmora::host {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

// Takes the byte unsigned: a negative char would index before the start of the digit table.
void appendByteEscape(std::string& out, std::uint8_t byte) {
    out += "\\x";
    out += kHexDigits[byte >> 4];
    out += kHexDigits[byte & 0xf];
}

// The length of the valid UTF-8 sequence at the start of `text`, or 0 when it is not one.
std::size_t utf8SequenceLength(std::string_view text) {
    // Needs a non-empty view. Leads C0 and C1 could only start overlong forms and leads above F4
    // only codes past U+10FFFF, so they get no length.
    const auto lead = static_cast<std::uint8_t>(text[0]);
    std::size_t length = 0;
    std::uint32_t lowest = 0;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        lowest = 0x80;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        lowest = 0x800;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        lowest = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    // The shift keeps just the payload bits of the lead: 0x1f, 0x0f or 0x07 for lengths 2, 3 and
    // 4. For C4 83 that gives 4, then 4 * 64 + 3 = 0x103.
    std::uint32_t code = lead & (0x7f >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<std::uint8_t>(text[i]);
        if ((next & 0xc0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (next & 0x3f);
    }
    const bool surrogate = code >= 0xd800 && code <= 0xdfff;
    // The lower bound rejects overlong forms: E0 80 80 decodes to 0, below 0x800.
    return code < lowest || code > 0x10ffff || surrogate ? 0 : length;
}

}  // namespace

std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const auto byte = static_cast<std::uint8_t>(text[0]);
        if (byte >= 0x20 && byte < 0x7f) {
            out += text[0];
            text.remove_prefix(1);
            continue;
        }
        if (byte == '\n' || byte == '\r' || byte == '\t') {
            out += '\\';
            out += byte == '\n' ? 'n' : byte == '\r' ? 'r' : 't';
            text.remove_prefix(1);
            continue;
        }
        const std::size_t length = byte < 0x80 ? 0 : utf8SequenceLength(text);
        // Just one byte is consumed, so the bytes after a broken lead are judged again on their
        // own: a cut-off E2 82 comes out as \xe2\x82.
        if (length == 0) {
            appendByteEscape(out, byte);  // an ASCII control, DEL or a stray byte
            text.remove_prefix(1);
            continue;
        }
        // U+0080 to U+009F, the C1 controls, are C2 80 to C2 9F.
        const auto second = static_cast<std::uint8_t>(text[1]);
        if (byte == 0xc2 && second < 0xa0) {
            out += "\\u00";
            out += kHexDigits[second >> 4];
            out += kHexDigits[second & 0xf];
        } else {
            out.append(text.substr(0, length));
        }
        text.remove_prefix(length);
    }
    return out;
}

}  // namespace velmora::host
