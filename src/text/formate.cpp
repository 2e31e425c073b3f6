#include "text/formate.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "text/utf8.h"

namespace velmora {

namespace {

std::string_view faraSpatiiLaInceput(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        utf8::Caracter c = utf8::citesteLa(text, i);
        if (!esteSpatiuAlb(c.cod)) {
            break;
        }
        i += c.octeti;
    }
    return text.substr(i);
}

std::string_view faraSpatiiLaCapete(std::string_view text) {
    text = faraSpatiiLaInceput(text);
    // Walk forward remembering where the last non-blank character ended: UTF-8 is only
    // reliably decoded from the front.
    std::size_t sfarsit = 0;
    for (std::size_t i = 0; i < text.size();) {
        utf8::Caracter c = utf8::citesteLa(text, i);
        i += c.octeti;
        if (!esteSpatiuAlb(c.cod)) {
            sfarsit = i;
        }
    }
    return text.substr(0, sfarsit);
}

std::string cuPunctInLoculPrimeiVirgule(std::string_view text) {
    std::string rezultat(text);
    if (auto virgula = rezultat.find(','); virgula != std::string::npos) {
        rezultat[virgula] = '.';
    }
    return rezultat;
}

bool cifra(char c) {
    return c >= '0' && c <= '9';
}

std::size_t cifreDeLa(std::string_view text, std::size_t pozitie) {
    std::size_t sfarsit = pozitie;
    while (sfarsit < text.size() && cifra(text[sfarsit])) {
        ++sfarsit;
    }
    return sfarsit - pozitie;
}

// The decimal exponent of the first significant digit of a number whose digits are `mantisa`
// ("0.00120") and whose exponent is `exponent` (-5): here -8. Tells an overflow from an
// underflow when from_chars reports the value out of range.
long long exponentZecimal(std::string_view mantisa, long long exponent) {
    const long long cifreIntregi = static_cast<long long>(cifreDeLa(mantisa, 0));
    long long pozitie = 0;  // index of the digit among all digits, the point left out
    for (char c : mantisa) {
        if (c == '.') {
            continue;
        }
        if (c != '0') {
            return exponent + cifreIntregi - 1 - pozitie;
        }
        ++pozitie;
    }
    return std::numeric_limits<long long>::min() / 2;  // all zeros: no magnitude at all
}

}  // namespace

bool esteSpatiuAlb(char32_t cod) {
    switch (cod) {
        case U'\t':
        case U'\n':
        case U'\v':
        case U'\f':
        case U'\r':
        case U' ':
        case U'\u00A0':
        case U'\u1680':
        case U'\u2028':
        case U'\u2029':
        case U'\u202F':
        case U'\u205F':
        case U'\u3000':
        case U'\uFEFF':
            return true;
        default:
            return cod >= U'\u2000' && cod <= U'\u200A';
    }
}

std::string formatBani(std::int64_t bani, char separator) {
    const std::int64_t lei = bani / 100;
    const auto rest = static_cast<unsigned>(bani < 0 ? -(bani % 100) : bani % 100);
    // The magnitude of the leu part always fits: |INT64_MIN / 100| is far below INT64_MAX.
    const std::uint64_t leiAbsolut = static_cast<std::uint64_t>(lei < 0 ? -lei : lei);

    std::array<char, 32> cifre{};
    auto [sfarsit, eroare] = std::to_chars(cifre.data(), cifre.data() + cifre.size(), leiAbsolut);
    (void)eroare;

    std::string text;
    if (bani < 0) {
        text += '-';
    }
    text.append(cifre.data(), sfarsit);
    text += separator;
    text += static_cast<char>('0' + rest / 10);
    text += static_cast<char>('0' + rest % 10);
    return text;
}

std::string formatSuma(std::int64_t bani) {
    return formatBani(bani, ',');
}

std::string formatLei(std::int64_t bani) {
    return formatSuma(bani) + " lei";
}

std::string formatOcteti(std::uintmax_t octeti) {
    constexpr std::uintmax_t kPas = 1024;
    if (octeti < kPas) {
        return std::to_string(octeti) + " B";
    }
    constexpr std::array<const char*, 6> kUnitati = {"KB", "MB", "GB", "TB", "PB", "EB"};
    std::uintmax_t unitate = kPas;
    for (std::size_t i = 0;; ++i, unitate *= kPas) {
        // Tenths rounded half up; rest * 10 stays below 2^64 even for exabytes.
        const std::uintmax_t rest = octeti % unitate;
        const std::uintmax_t zecimi = octeti / unitate * 10 + (rest * 10 + unitate / 2) / unitate;
        if (zecimi < kPas * 10 || i + 1 == kUnitati.size()) {
            return std::to_string(zecimi / 10) + "," + std::to_string(zecimi % 10) + " " +
                   kUnitati[i];
        }
    }
}

std::optional<std::int64_t> parseazaPret(std::string_view brut) {
    const std::string text = cuPunctInLoculPrimeiVirgule(faraSpatiiLaCapete(brut));
    const std::size_t cifreIntregi = cifreDeLa(text, 0);
    if (cifreIntregi == 0) {
        return std::nullopt;
    }
    std::size_t cifreZecimale = 0;
    if (cifreIntregi < text.size()) {
        if (text[cifreIntregi] != '.') {
            return std::nullopt;
        }
        cifreZecimale = cifreDeLa(text, cifreIntregi + 1);
        if (cifreZecimale < 1 || cifreZecimale > 2 ||
            cifreIntregi + 1 + cifreZecimale != text.size()) {
            return std::nullopt;
        }
    }

    std::int64_t bani = 0;
    for (std::size_t i = 0; i < cifreIntregi; ++i) {
        if (__builtin_mul_overflow(bani, 10, &bani) ||
            __builtin_add_overflow(bani, text[i] - '0', &bani)) {
            return std::nullopt;
        }
    }
    std::int64_t zecimale = 0;
    if (cifreZecimale > 0) {
        zecimale = static_cast<std::int64_t>(text[cifreIntregi + 1] - '0') * 10;
        if (cifreZecimale == 2) {
            zecimale += text[cifreIntregi + 2] - '0';
        }
    }
    if (__builtin_mul_overflow(bani, 100, &bani) || __builtin_add_overflow(bani, zecimale, &bani)) {
        return std::nullopt;
    }
    return bani;
}

std::optional<double> citesteCantitate(std::string_view brut) {
    const std::string copie = cuPunctInLoculPrimeiVirgule(brut);
    const std::string_view text = faraSpatiiLaInceput(copie);

    std::size_t i = 0;
    bool negativ = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negativ = text[i] == '-';
        ++i;
    }
    const std::size_t inceputMantisa = i;
    const std::size_t cifreIntregi = cifreDeLa(text, i);
    i += cifreIntregi;
    std::size_t cifreZecimale = 0;
    if (i < text.size() && text[i] == '.') {
        cifreZecimale = cifreDeLa(text, i + 1);
        if (cifreIntregi > 0 || cifreZecimale > 0) {
            i += 1 + cifreZecimale;
        }
    }
    if (cifreIntregi == 0 && cifreZecimale == 0) {
        return std::nullopt;
    }
    const std::string_view mantisa = text.substr(inceputMantisa, i - inceputMantisa);

    // An exponent counts only when digits follow the e and its optional sign.
    long long exponent = 0;
    std::size_t sfarsit = i;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        bool exponentNegativ = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            exponentNegativ = text[j] == '-';
            ++j;
        }
        const std::size_t cifreExponent = cifreDeLa(text, j);
        if (cifreExponent > 0) {
            for (std::size_t k = j; k < j + cifreExponent; ++k) {
                exponent = std::min<long long>(exponent * 10 + (text[k] - '0'), 1'000'000'000);
            }
            exponent = exponentNegativ ? -exponent : exponent;
            sfarsit = j + cifreExponent;
        }
    }

    // from_chars refuses a leading '+', so it reads the piece after the sign.
    const std::string_view bucata = text.substr(inceputMantisa, sfarsit - inceputMantisa);
    double valoare = 0;
    auto [capat, eroare] = std::from_chars(bucata.data(), bucata.data() + bucata.size(), valoare,
                                           std::chars_format::general);
    if (eroare == std::errc::result_out_of_range) {
        if (exponentZecimal(mantisa, exponent) >= 0) {
            return std::nullopt;  // too large to be finite
        }
        valoare = 0;  // too small to be told from zero
    } else if (eroare != std::errc() || capat != bucata.data() + bucata.size() ||
               !std::isfinite(valoare)) {
        return std::nullopt;
    }
    return negativ ? -valoare : valoare;
}

std::string formatCantitate(double cantitate) {
    if (std::isnan(cantitate)) {
        return "NaN";
    }
    if (std::isinf(cantitate)) {
        return cantitate < 0 ? "-Infinity" : "Infinity";
    }
    const double absolut = std::fabs(cantitate);
    const bool negativ = cantitate < 0;

    // A thousandth is exactly halfway only when |x| * 2000 is an odd integer. With
    // x = m * 2^e (m an integer) and 2000 = 2^4 * 125, that holds exactly when the powers of two
    // cancel: trailing zero bits of m + 4 + e == 0.
    bool laJumatate = false;
    if (absolut != 0) {
        int exponentBinar = 0;
        const double fractie = std::frexp(absolut, &exponentBinar);
        const auto mantisa = static_cast<std::uint64_t>(std::ldexp(fractie, 53));
        laJumatate = std::countr_zero(mantisa) + 4 + (exponentBinar - 53) == 0;
    }

    // to_chars with a precision rounds the exact binary value; ties, which it would round to
    // even, are printed with four exact decimals and rounded up by hand.
    std::array<char, 400> cifre{};
    auto [sfarsit, eroare] = std::to_chars(cifre.data(), cifre.data() + cifre.size(), absolut,
                                           std::chars_format::fixed, laJumatate ? 4 : 3);
    (void)eroare;
    std::string text(cifre.data(), sfarsit);
    if (laJumatate) {
        text.pop_back();  // the exact 5
        bool transport = true;
        for (std::size_t i = text.size(); transport && i > 0;) {
            --i;
            if (text[i] == '.') {
                continue;
            }
            transport = text[i] == '9';
            text[i] = transport ? '0' : static_cast<char>(text[i] + 1);
        }
        if (transport) {
            text.insert(text.begin(), '1');
        }
    }
    return negativ ? "-" + text : text;
}

}  // namespace velmora
