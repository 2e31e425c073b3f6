/*
 * Cleans and reads text typed into form fields, decoding it from the front and judging blanks by
 * the test that price texts use; neither function reports an error, since bad bytes are replaced
 * and a text without a number reads as 0.
 */
#include "text/text_formular.h"

#include <limits>

#include "text/formate.h"
#include "text/utf8.h"

namespace velmora {

namespace {

// Where the leading white space of `text` ends.
std::size_t dupaAlb(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        const utf8::Caracter c = utf8::citesteLa(text, at);
        if (!esteSpatiuAlb(c.cod)) {
            break;
        }
        at += c.octeti;
    }
    return at;
}

}  // namespace

std::string stripAlb(std::string_view text) {
    text.remove_prefix(dupaAlb(text));
    std::string curat;
    curat.reserve(text.size());
    std::size_t panaLaUltimulSemn = 0;  // where the last non-blank ends in `curat`
    for (std::size_t at = 0; at < text.size();) {
        const utf8::Caracter c = utf8::citesteLa(text, at);
        // A genuine U+FFFD in the text takes three bytes, so a length of 1 singles out a malformed
        // byte.
        if (c.cod == U'\uFFFD' && c.octeti == 1) {
            curat += "\xEF\xBF\xBD";  // a byte that is not UTF-8 would read back as no text
        } else {
            curat.append(text.substr(at, c.octeti));
        }
        at += c.octeti;
        if (!esteSpatiuAlb(c.cod)) {
            panaLaUltimulSemn = curat.size();
        }
    }
    curat.resize(panaLaUltimulSemn);
    return curat;
}

std::int64_t citestePozitie(std::string_view text) {
    std::size_t at = dupaAlb(text);
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max();
    std::int64_t value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        const int digit = text[at] - '0';
        // Tested before multiplying, so nothing overflows: after 922337203685477580 a digit 7
        // still fits and gives exactly the limit, while an 8 saturates. Once at the limit, further
        // digits leave it there.
        value = value > (limit - digit) / 10 ? limit : value * 10 + digit;
    }
    return negative ? -value : value;
}

}  // namespace velmora
