#pragma once

#include <cstdint>
#include <iostream>
#include <string>

namespace velmora::testing {

// The figures of a crash-consistency run; every broken rule is printed as it is found.
struct CrashReport {
    std::int64_t kills = 0;
    std::int64_t stepsFinishedAfterKill = 0;  // steps cut short and then finished by a retry
    std::int64_t inconsistencies = 0;
    std::int64_t receiptsWrittenTwice = 0;  // orders with more than one receipt file
    std::int64_t ticketsPrintedTwice = 0;   // kitchen tickets with more copies than sends

    void inconsistency(const std::string& what) {
        ++inconsistencies;
        // Also used by checks that kill nothing (several terminals at once).
        std::cerr << "inconsistency"
                  << (kills > 0 ? " after kill " + std::to_string(kills) : std::string()) << ": "
                  << what << "\n";
    }
};

}  // namespace velmora::testing
