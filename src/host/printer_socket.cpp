/*
 * Opens a TCP connection within a time limit and pushes a job's bytes through it. The connect runs
 * on a non-blocking socket watched with poll, then the socket is made blocking again for the
 * sends. The send limit is set separately on the connected descriptor, before the bytes are sent.
 * Failures travel as text, where an empty string means success.
 */
#include "host/printer_socket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <cerrno>

#include "host/os_error.h"

namespace velmora::host {

namespace {

// Changes only O_NONBLOCK and keeps the other status flags; on failure errno still holds the fcntl
// error for the caller.
bool setBlocking(int fd, bool blocking) {
    int flags = fcntl(fd, F_GETFL);
    if (flags < 0) {
        return false;
    }
    flags = blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK);
    return fcntl(fd, F_SETFL, flags) == 0;
}

// Waits for a non-blocking connect to finish, at most until the deadline.
std::string awaitConnect(int fd, std::chrono::milliseconds timeout) {
    using Clock = std::chrono::steady_clock;
    // A fixed deadline on the steady clock keeps signals from extending the wait: each retry gets
    // only the time left.
    const auto deadline = Clock::now() + timeout;
    pollfd watch{fd, POLLOUT, 0};
    for (;;) {
        // Rounded up, so 0.4 ms left still polls for 1 ms instead of ending early.
        auto remaining =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (remaining <= 0) {
            return "connection timed out";
        }
        int ready = poll(&watch, 1, static_cast<int>(remaining));
        if (ready < 0) {
            if (errno == EINTR) {
                continue;
            }
            return osErrorText(errno);
        }
        if (ready == 0) {
            return "connection timed out";
        }
        // Writable only means the attempt has ended; SO_ERROR tells whether it succeeded.
        int failure = 0;
        socklen_t length = sizeof failure;
        if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &failure, &length) != 0) {
            return osErrorText(errno);
        }
        if (failure != 0) {
            return osErrorText(failure);
        }
        if ((watch.revents & (POLLHUP | POLLERR)) != 0) {
            return "no error set after POLLHUP";
        }
        return {};
    }
}

}  // namespace

// On failure the returned socket may still be open, so success is judged by the empty error, not
// by the descriptor.
PrinterConnection connectWithTimeout(const SocketAddress& address,
                                     std::chrono::milliseconds timeout) {
    PrinterConnection connection{UniqueFd(socket(address.family(), SOCK_STREAM | SOCK_CLOEXEC, 0)),
                                 {}};
    int fd = connection.socket.get();
    if (fd < 0 || !setBlocking(fd, false)) {
        connection.error = osErrorText(errno);
        return connection;
    }
    if (::connect(fd, address.get(), address.length) != 0) {
        // EINTR leaves the attempt running in the background, just like EINPROGRESS.
        if (errno != EINPROGRESS && errno != EINTR) {
            connection.error = osErrorText(errno);
            return connection;
        }
        connection.error = awaitConnect(fd, timeout);
        if (!connection.error.empty()) {
            return connection;
        }
    }
    // A send timeout has effect only on a blocking socket; left non-blocking, a full send buffer
    // would fail at once.
    if (!setBlocking(fd, true)) {
        connection.error = osErrorText(errno);
    }
    return connection;
}

// The limit covers each send call, not the whole job.
std::string limitSendTime(int fd) {
    timeval sendTimeout{kPrinterSendTimeoutSeconds, 0};
    if (setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &sendTimeout, sizeof sendTimeout) != 0) {
        return osErrorText(errno);
    }
    return {};
}

// A send may take only part: if 600 of 1000 bytes go first, the next call starts at offset 600
// with 400 left. On an error the count so far is kept, and an empty job succeeds without sending.
SendOutcome sendAll(int fd, const std::vector<std::uint8_t>& date) {
    SendOutcome outcome;
    while (outcome.accepted < date.size()) {
        ssize_t accepted =
            send(fd, date.data() + outcome.accepted, date.size() - outcome.accepted, MSG_NOSIGNAL);
        if (accepted < 0) {
            if (errno == EINTR) {
                continue;
            }
            outcome.error = osErrorText(errno);
            return outcome;
        }
        if (accepted == 0) {
            outcome.error = "failed to write whole buffer";
            return outcome;
        }
        outcome.accepted += static_cast<std::size_t>(accepted);
    }
    return outcome;
}

}  // namespace velmora::host
