#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "store/command_result.h"

namespace velmora::host {

// How long each step waits for the printer.
struct JobWaits {
    // For the status answers before the job; a printer silent this long has no status.
    std::chrono::milliseconds status{500};
    // For the status answers after the job, from a printer that has status.
    std::chrono::milliseconds proof{5000};
    // For a printer without status to close its side after reading the whole job.
    std::chrono::milliseconds plainProof{3000};
};

// The tipareste_lucrare command: sends one job to the network printer at `adresa` (a literal
// IP:port) over one TCP connection and answers what became of it as {"rezultat": "tiparit" |
// "netrimis" | "neconfirmat", "mesaj": text, empty when printed, "stare": the printer's state by
// stateName}. Fails, as tipareste_raw does, only for an invalid address.
CommandResult tiparesteLucrare(const std::string& adresa, const std::vector<std::uint8_t>& date,
                               const JobWaits& waits = {});

}  // namespace velmora::host
