/*
 * Reads from a socket under one overall time limit, for callers that need the bytes and callers
 * that only wait for the other end to close. Both public functions run the same loop, which
 * alternates between waiting for data and taking what is there. They differ only in how many bytes
 * end the loop and how many are kept.
 */
#include "host/deadline_read.h"

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <limits>

#include "host/os_error.h"

namespace velmora::host {

namespace {

using Clock = std::chrono::steady_clock;

// Reads until `wanted` bytes, keeping at most `kept` of them.
ReadOutcome readUntil(int fd, std::size_t wanted, std::size_t kept,
                      std::chrono::milliseconds wait) {
    // Fixed once, so neither a signal nor a trickle of small pieces extends the wait.
    const auto deadline = Clock::now() + wait;
    ReadOutcome outcome;
    std::size_t received = 0;
    std::uint8_t chunk[512];
    while (received < wanted) {
        // Rounded up: with 0.3 ms left, poll() gets 1 rather than 0, and the loop does not give up
        // early.
        auto remaining =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (remaining <= 0) {
            return outcome;
        }
        pollfd watch{fd, POLLIN, 0};
        int ready = poll(&watch, 1, static_cast<int>(remaining));
        if (ready < 0 && errno != EINTR) {
            outcome.error = osErrorText(errno);
            return outcome;
        }
        if (ready <= 0) {
            continue;  // interrupted, or the deadline: the loop looks at the clock again
        }
        const std::size_t room = std::min(sizeof chunk, wanted - received);
        // Readiness reported by poll() can be gone by now; a blocking recv() could then outlast
        // the deadline.
        ssize_t got = recv(fd, chunk, room, MSG_DONTWAIT);
        if (got < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) {
                continue;
            }
            outcome.error = osErrorText(errno);
            return outcome;
        }
        if (got == 0) {
            outcome.ended = true;
            return outcome;
        }
        received += static_cast<std::size_t>(got);
        // With `kept` 0 this is always 0, so a drain stores nothing however much arrives.
        const std::size_t keep =
            std::min(static_cast<std::size_t>(got), kept - std::min(kept, outcome.bytes.size()));
        outcome.bytes.insert(outcome.bytes.end(), chunk, chunk + keep);
    }
    return outcome;
}

}  // namespace

ReadOutcome readWithin(int fd, std::size_t wanted, std::chrono::milliseconds wait) {
    return readUntil(fd, wanted, wanted, wait);
}

ReadOutcome drainWithin(int fd, std::chrono::milliseconds wait) {
    return readUntil(fd, std::numeric_limits<std::size_t>::max(), 0, wait);
}

}  // namespace velmora::host
