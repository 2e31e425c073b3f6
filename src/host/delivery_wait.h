#pragma once

#include <chrono>
#include <string>

namespace velmora::host {

// Bytes handed to a TCP socket may still sit in the system's queue. Waits, at most `timeout`,
// until the other end of the connected socket `fd` has acknowledged them all, so that a printer
// that resets the connection part-way through a ticket is reported instead of being taken as
// printed. The empty text means all arrived; a connection error is answered with its text, and
// bytes still unacknowledged at the deadline as a send that timed out would be.
std::string awaitDelivered(int fd, std::chrono::milliseconds timeout);

}  // namespace velmora::host
