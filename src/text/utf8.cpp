/*
 * Decodes UTF-8 one character at a time, and builds on that to measure and cut text in UTF-16 code
 * units; both loops advance by the byte count citesteLa returns, which is at least 1.
 */
#include "text/utf8.h"

namespace velmora::utf8 {

namespace {

constexpr Caracter kInlocuitor{U'\uFFFD', 1};

bool continuare(unsigned char octet) {
    return (octet & 0xC0) == 0x80;
}

std::size_t unitatiUtf16(char32_t cod) {
    return cod > 0xFFFF ? 2 : 1;
}

}  // namespace

// The caller must pass a position inside the text, since the first byte is read unchecked.
Caracter citesteLa(std::string_view text, std::size_t pozitie) {
    const auto primul = static_cast<unsigned char>(text[pozitie]);
    if (primul < 0x80) {
        return {primul, 1};
    }
    std::size_t octeti = 0;
    char32_t cod = 0;
    char32_t minim = 0;
    if ((primul & 0xE0) == 0xC0) {
        octeti = 2;
        cod = primul & 0x1F;
        minim = 0x80;
    } else if ((primul & 0xF0) == 0xE0) {
        octeti = 3;
        cod = primul & 0x0F;
        minim = 0x800;
    } else if ((primul & 0xF8) == 0xF0) {
        octeti = 4;
        cod = primul & 0x07;
        minim = 0x10000;
    } else {
        return kInlocuitor;
    }
    if (pozitie + octeti > text.size()) {
        return kInlocuitor;
    }
    for (std::size_t i = 1; i < octeti; ++i) {
        const auto urmator = static_cast<unsigned char>(text[pozitie + i]);
        if (!continuare(urmator)) {
            return kInlocuitor;
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cod = (cod << 6) | (urmator & 0x3F);
    }
    // Refuses overlong forms (C0 80 would decode to 0, below 0x80), values past the Unicode range
    // and UTF-16 surrogates.
    if (cod < minim || cod > 0x10FFFF || (cod >= 0xD800 && cod <= 0xDFFF)) {
        return kInlocuitor;
    }
    return {cod, octeti};
}

std::size_t lungime(std::string_view text) {
    std::size_t unitati = 0;
    for (std::size_t i = 0; i < text.size();) {
        Caracter c = citesteLa(text, i);
        unitati += unitatiUtf16(c.cod);
        i += c.octeti;
    }
    return unitati;
}

std::string_view prefix(std::string_view text, std::size_t unitati) {
    std::size_t folosite = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        Caracter c = citesteLa(text, i);
        // A character of two units is left out whole when one unit remains, so the piece can hold
        // fewer than asked.
        if (folosite + unitatiUtf16(c.cod) > unitati) {
            break;
        }
        folosite += unitatiUtf16(c.cod);
        i += c.octeti;
    }
    return text.substr(0, i);
}

}  // namespace velmora::utf8
