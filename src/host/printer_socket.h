#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/socket_address.h"
#include "host/unique_fd.h"

namespace velmora::host {

// How long a printer may take to accept the connection, and to take each part of a job.
inline constexpr std::chrono::milliseconds kPrinterConnectTimeout{3000};
inline constexpr int kPrinterSendTimeoutSeconds = 3;

// The socket on success, or the error text.
struct PrinterConnection {
    UniqueFd socket;
    std::string error;
};

// Opens a blocking TCP connection, giving up after `timeout`.
PrinterConnection connectWithTimeout(const SocketAddress& address,
                                     std::chrono::milliseconds timeout = kPrinterConnectTimeout);

// Makes each send on `fd` give up after kPrinterSendTimeoutSeconds; the empty text on success.
std::string limitSendTime(int fd);

// How much of a buffer the system took before a send stopped.
struct SendOutcome {
    std::size_t accepted = 0;
    std::string error;  // empty when every byte was accepted
};

// Hands every byte to the socket, retrying after signals; a dropped connection is an error,
// never a SIGPIPE.
SendOutcome sendAll(int fd, const std::vector<std::uint8_t>& date);

}  // namespace velmora::host
