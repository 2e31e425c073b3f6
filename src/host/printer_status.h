#pragma once

#include <cstdint>
#include <string>

namespace velmora::host {

// What a receipt printer says about itself in its real-time status answers.
enum class PrinterState { ok, paperOut, coverOpen, offline, unknown };

// The real-time status requests (DLE EOT n) sent before a job and after it: printer (n = 1),
// offline cause (n = 2) and paper sensor (n = 4), each answered with one byte, in this order.
inline constexpr std::uint8_t kStatusRequests[] = {0x10, 0x04, 0x01, 0x10, 0x04,
                                                   0x02, 0x10, 0x04, 0x04};
inline constexpr std::size_t kStatusAnswers = 3;

// Reads the answers to kStatusRequests, in order; fewer than three are read as far as they go.
// A printer that reports several faults is named by the one a person fixes first: an open cover
// also stops the paper sensor and sets the offline bit, an empty roll sets the offline bit too.
PrinterState decodeStatus(const std::uint8_t* answers, std::size_t count);

// The name the print command answers: "ok", "fara_hartie", "capac_deschis", "offline",
// "necunoscuta".
const char* stateName(PrinterState state);

// One sentence for staff about a fault ("Imprimanta nu are hârtie."); empty for ok and unknown.
std::string faultMessage(PrinterState state);

}  // namespace velmora::host
