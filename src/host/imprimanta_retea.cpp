// tipareste_raw: one print job to a network receipt printer over one raw TCP connection.
#include <chrono>

#include "host/delivery_wait.h"
#include "host/native_commands.h"
#include "host/printer_messages.h"
#include "host/printer_socket.h"
#include "host/socket_address.h"

namespace velmora::host {

CommandResult tiparesteRaw(const std::string& adresa, const std::vector<std::uint8_t>& date) {
    auto address = parseSocketAddress(adresa);
    if (!address) {
        return CommandResult::failure(invalidPrinterAddress(adresa));
    }
    // The socket closes on every return below; bytes still queued are delivered by the system.
    PrinterConnection connection = connectWithTimeout(*address);
    if (!connection.error.empty()) {
        return CommandResult::failure(cannotConnect(adresa, connection.error));
    }
    int fd = connection.socket.get();
    if (std::string error = limitSendTime(fd); !error.empty()) {
        return CommandResult::failure(error);
    }
    std::string sendError = sendAll(fd, date).error;
    if (sendError.empty()) {
        sendError = awaitDelivered(fd, std::chrono::seconds(kPrinterSendTimeoutSeconds));
    }
    if (!sendError.empty()) {
        return CommandResult::failure(sendFailed(sendError));
    }
    return CommandResult::success();
}

}  // namespace velmora::host
