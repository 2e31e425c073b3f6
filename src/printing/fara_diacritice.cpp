/*
 * Decodes the text one character at a time and replaces those the table knows by a single ASCII
 * letter, copying the original bytes of the rest.
 */
#include "printing/fara_diacritice.h"

#include "text/utf8.h"

namespace velmora {

namespace {

// Zero means no replacement, so the caller can test the result directly; a NUL character also
// gives zero and is copied unchanged.
char literaSimpla(char32_t cod) {
    switch (cod) {
        case U'\u0103':  // ă
        case U'\u00E2':  // â
            return 'a';
        case U'\u00EE':  // î
            return 'i';
        case U'\u0219':  // ș
        case U'\u015F':  // ş
            return 's';
        case U'\u021B':  // ț
        case U'\u0163':  // ţ
            return 't';
        case U'\u0102':  // Ă
        case U'\u00C2':  // Â
            return 'A';
        case U'\u00CE':  // Î
            return 'I';
        case U'\u0218':  // Ș
        case U'\u015E':  // Ş
            return 'S';
        case U'\u021A':  // Ț
        case U'\u0162':  // Ţ
            return 'T';
        default:
            return 0;
    }
}

}  // namespace

std::string faraDiacritice(std::string_view text) {
    std::string rezultat;
    // Enough for any input: each folded letter shrinks from two bytes to one and nothing grows.
    rezultat.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        utf8::Caracter c = utf8::citesteLa(text, i);
        if (char simpla = literaSimpla(c.cod)) {
            rezultat += simpla;
        } else {
            rezultat.append(text.substr(i, c.octeti));
        }
        // Advances by the bytes read, not those written, because a folded letter is shorter in the
        // output.
        i += c.octeti;
    }
    return rezultat;
}

}  // namespace velmora
