#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace velmora::testing {

// Splits what a receipt printer reads into the job and the real-time status requests
// (DLE EOT n, bytes 10 04 n) mixed into it, even when a request is cut between two reads.
// Tickets never contain the byte 10 (text control bytes are blanked), so nothing else is taken.
class SeparatorStare {
  public:
    // Appends the job bytes of `bucata` to `lucrare`; answers the n of each complete request, in
    // the order read.
    std::vector<std::uint8_t> separa(const std::uint8_t* bucata, std::size_t lungime,
                                     std::vector<std::uint8_t>& lucrare);

  private:
    int potrivite_ = 0;  // bytes of a request seen at the end of the last piece
};

}  // namespace velmora::testing
