#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace velmora::testing {

// Splits what a receipt printer reads into the job and the real-time status requests
// (DLE EOT n, bytes 10 04 n) mixed into it, even when a request is cut between two reads.
// Tickets never contain the byte 10 (text control bytes are blanked), so nothing else is taken.
// Header-only: the virtual printer tool uses it too.
class SeparatorStare {
  public:
    // Appends the job bytes of `bucata` to `lucrare`; answers the n of each complete request, in
    // the order read.
    std::vector<std::uint8_t> separa(const std::uint8_t* bucata, std::size_t lungime,
                                     std::vector<std::uint8_t>& lucrare) {
        std::vector<std::uint8_t> cereri;
        for (std::size_t i = 0; i < lungime; ++i) {
            const std::uint8_t octet = bucata[i];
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
            if (octet == kDle) {
                potrivite_ = 1;
            } else {
                lucrare.push_back(octet);
            }
        }
        return cereri;
    }

  private:
    static constexpr std::uint8_t kDle = 0x10;
    static constexpr std::uint8_t kEot = 0x04;

    int potrivite_ = 0;  // bytes of a request seen at the end of the last piece
};

}  // namespace velmora::testing
