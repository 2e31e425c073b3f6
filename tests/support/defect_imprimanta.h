#pragma once

#include <cstdint>

namespace velmora::testing {

// The faults a test printer can play, the same in the tests' in-process printer and in the
// virtual printer tool. Header-only for the tool.
enum class Defect {
    niciunul,      // answers every status request with "all fine", reads the job to its end
    faraHartie,    // answers with the fault, reads and drops the job: nothing printed
    capacDeschis,  // likewise
    offline,       // likewise
    reseteaza,     // reads `valoare` bytes (status requests included), then resets the connection
    lent,          // reads 16 bytes every `valoare` ms, answering requests as it reaches them
    blocat,        // accepts and never reads or answers
    tacut,         // never answers a status request; reads the job and closes when the sender does
};

struct ModImprimanta {
    Defect defect = Defect::niciunul;
    int valoare = 0;  // bytes for reseteaza, milliseconds for lent
};

inline bool raspundeLaStare(Defect defect) {
    return defect != Defect::tacut && defect != Defect::blocat;
}

// Whether what was read is a job that comes out of the printer.
inline bool tiparesteLucrarea(Defect defect) {
    return defect != Defect::faraHartie && defect != Defect::capacDeschis &&
           defect != Defect::offline && defect != Defect::blocat;
}

// The answer to DLE EOT n (n = 1, 2 or 4). The fixed bits 1 and 4 are always set; a fault sets
// the bits a real printer sets together: the offline bit with each, the cause in n = 2, the
// paper sensor in n = 4.
inline std::uint8_t raspunsLaStare(Defect defect, std::uint8_t n) {
    constexpr std::uint8_t kTotulBine = 0x12;
    const std::uint8_t offline = n == 1 ? 0x08 : 0;
    switch (defect) {
        case Defect::faraHartie:
            return kTotulBine | offline | (n == 2 ? 0x20 : n == 4 ? 0x60 : 0);
        case Defect::capacDeschis:
            return kTotulBine | offline | (n == 2 ? 0x04 : 0);
        case Defect::offline:
            return kTotulBine | offline;
        default:
            return kTotulBine;
    }
}

}  // namespace velmora::testing
