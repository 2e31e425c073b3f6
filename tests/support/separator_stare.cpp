/*
 * Matches requests byte by byte, with progress kept between calls: a 10 that ends one piece is
 * held back and joins the job only when a later byte rules out a request.
 */
#include "support/separator_stare.h"

namespace velmora::testing {

namespace {

constexpr std::uint8_t kDle = 0x10;
constexpr std::uint8_t kEot = 0x04;

}  // namespace

std::vector<std::uint8_t> SeparatorStare::separa(const std::uint8_t* bucata, std::size_t lungime,
                                                 std::vector<std::uint8_t>& lucrare) {
    std::vector<std::uint8_t> cereri;
    for (std::size_t i = 0; i < lungime; ++i) {
        const std::uint8_t octet = bucata[i];
        // Tested first, so n may be any value, even 10 or 04.
        if (potrivite_ == 2) {
            cereri.push_back(octet);
            potrivite_ = 0;
            continue;
        }
        if (potrivite_ == 1 && octet == kEot) {
            potrivite_ = 2;
            continue;
        }
        if (potrivite_ == 1) {
            lucrare.push_back(kDle);  // not a request after all
            potrivite_ = 0;
        }
        // The current byte is still unplaced here: in 10 10 04 01 the first 10 goes to the job and
        // the second starts the request.
        if (octet == kDle) {
            potrivite_ = 1;
        } else {
            lucrare.push_back(octet);
        }
    }
    return cereri;
}

}  // namespace velmora::testing
