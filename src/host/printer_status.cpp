#include "host/printer_status.h"

namespace velmora::host {

namespace {

// Bits of the three answers. Bits 1 and 4 are fixed at 1 in every answer and carry nothing.
constexpr std::uint8_t kOfflineBit = 0x08;    // n = 1
constexpr std::uint8_t kCoverOpenBit = 0x04;  // n = 2
constexpr std::uint8_t kPaperStopBit = 0x20;  // n = 2: printing stopped at the paper end
constexpr std::uint8_t kErrorBit = 0x40;      // n = 2: any error that stops the printer
constexpr std::uint8_t kPaperEndBits = 0x60;  // n = 4

}  // namespace

PrinterState decodeStatus(const std::uint8_t* answers, std::size_t count) {
    const bool offline = count > 0 && (answers[0] & kOfflineBit) != 0;
    const std::uint8_t cause = count > 1 ? answers[1] : 0;
    const bool paperEnd = count > 2 && (answers[2] & kPaperEndBits) != 0;
    if ((cause & kCoverOpenBit) != 0) {
        return PrinterState::coverOpen;
    }
    if ((cause & kPaperStopBit) != 0 || paperEnd) {
        return PrinterState::paperOut;
    }
    // An error with no named cause stops printing all the same, which staff know as offline.
    if (offline || (cause & kErrorBit) != 0) {
        return PrinterState::offline;
    }
    return PrinterState::ok;
}

const char* stateName(PrinterState state) {
    switch (state) {
        case PrinterState::ok:
            return "ok";
        case PrinterState::paperOut:
            return "fara_hartie";
        case PrinterState::coverOpen:
            return "capac_deschis";
        case PrinterState::offline:
            return "offline";
        case PrinterState::unknown:
            break;
    }
    return "necunoscuta";
}

std::string faultMessage(PrinterState state) {
    switch (state) {
        case PrinterState::paperOut:
            return "Imprimanta nu are hârtie.";
        case PrinterState::coverOpen:
            return "Capacul imprimantei e deschis.";
        case PrinterState::offline:
            return "Imprimanta e offline.";
        case PrinterState::ok:
        case PrinterState::unknown:
            break;
    }
    return {};
}

}  // namespace velmora::host
