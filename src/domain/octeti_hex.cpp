/*
 * Converts bytes to hexadecimal text and back, two digits per byte with the high half first.
 */
#include "domain/octeti_hex.h"

#include "domain/host_error.h"

namespace velmora {

namespace {

// Upper-case digits are refused too, since octetiHex never writes them.
int cifra(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    throw HostError(kOctetiDeteriorati);
}

}  // namespace

std::string octetiHex(const std::vector<std::uint8_t>& octeti) {
    static constexpr char kCifre[] = "0123456789abcdef";
    std::string text;
    text.reserve(octeti.size() * 2);
    for (std::uint8_t octet : octeti) {
        text += kCifre[octet >> 4];
        text += kCifre[octet & 0x0F];
    }
    return text;
}

std::vector<std::uint8_t> octetiDinHex(const std::string& text) {
    // An even length also keeps text[i + 1] inside the text in the loop below.
    if (text.size() % 2 != 0) {
        throw HostError(kOctetiDeteriorati);
    }
    std::vector<std::uint8_t> octeti;
    octeti.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        // For example "af" gives 10 * 16 + 15 = 175, the byte octetiHex wrote as 'a' then 'f'.
        octeti.push_back(static_cast<std::uint8_t>(cifra(text[i]) * 16 + cifra(text[i + 1])));
    }
    return octeti;
}

}  // namespace velmora
