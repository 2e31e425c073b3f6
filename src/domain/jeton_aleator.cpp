/*
 * Builds a token from four draws of std::random_device.
 */
#include "domain/jeton_aleator.h"

#include <array>
#include <cstdio>
#include <random>

namespace velmora {

std::string jetonNou() {
    std::random_device sursa;
    std::array<unsigned int, 4> bucati{};
    for (unsigned int& bucata : bucati) {
        bucata = sursa();
    }
    // The 33rd char holds snprintf's terminator; %08x keeps leading zeros, so the length stays 32.
    std::array<char, 33> text{};
    std::snprintf(text.data(), text.size(), "%08x%08x%08x%08x", bucati[0], bucati[1], bucati[2],
                  bucati[3]);
    return std::string(text.data(), 32);
}

}  // namespace velmora
