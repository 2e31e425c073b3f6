// tipareste_raw: one print job to a network receipt printer over one raw TCP connection.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "host/delivery_wait.h"
#include "host/native_commands.h"
#include "host/os_error.h"
#include "host/socket_address.h"
#include "host/unique_fd.h"

namespace velmora::host {

namespace {

constexpr std::chrono::milliseconds kConnectTimeout{3000};
constexpr int kSendTimeoutSeconds = 3;

// The socket on success, or the error text.
struct Connection {
    UniqueFd socket;
    std::string error;
};

bool setBlocking(int fd, bool blocking) {
    int flags = fcntl(fd, F_GETFL);
    if (flags < 0) {
        return false;
    }
    flags = blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK);
    return fcntl(fd, F_SETFL, flags) == 0;
}

// Waits for a non-blocking connect to finish, at most until the deadline.
std::string awaitConnect(int fd) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + kConnectTimeout;
    pollfd watch{fd, POLLOUT, 0};
    for (;;) {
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

Connection connectWithTimeout(const SocketAddress& address) {
    Connection connection{UniqueFd(socket(address.family(), SOCK_STREAM | SOCK_CLOEXEC, 0)), {}};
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
        connection.error = awaitConnect(fd);
        if (!connection.error.empty()) {
            return connection;
        }
    }
    if (!setBlocking(fd, true)) {
        connection.error = osErrorText(errno);
    }
    return connection;
}

// Hands every byte to the socket; the empty text means all were accepted.
std::string sendAll(int fd, const std::vector<std::uint8_t>& date) {
    std::size_t sent = 0;
    while (sent < date.size()) {
        // MSG_NOSIGNAL: a printer that drops the connection is an error, never a SIGPIPE.
        ssize_t accepted = send(fd, date.data() + sent, date.size() - sent, MSG_NOSIGNAL);
        if (accepted < 0) {
            if (errno == EINTR) {
                continue;
            }
            return osErrorText(errno);
        }
        if (accepted == 0) {
            return "failed to write whole buffer";
        }
        sent += static_cast<std::size_t>(accepted);
    }
    return {};
}

}  // namespace

CommandResult tiparesteRaw(const std::string& adresa, const std::vector<std::uint8_t>& date) {
    auto address = parseSocketAddress(adresa);
    if (!address) {
        return CommandResult::failure("Adresă invalidă: " + adresa +
                                      ". Format așteptat: IP:port, ex. 192.168.1.50:9100");
    }
    // The socket closes on every return below; bytes still queued are delivered by the system.
    Connection connection = connectWithTimeout(*address);
    if (!connection.error.empty()) {
        return CommandResult::failure("Nu mă pot conecta la imprimanta " + adresa + ": " +
                                      connection.error);
    }
    int fd = connection.socket.get();
    timeval sendTimeout{kSendTimeoutSeconds, 0};
    if (setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &sendTimeout, sizeof sendTimeout) != 0) {
        return CommandResult::failure(osErrorText(errno));
    }
    std::string sendError = sendAll(fd, date);
    if (sendError.empty()) {
        sendError = awaitDelivered(fd, std::chrono::seconds(kSendTimeoutSeconds));
    }
    if (!sendError.empty()) {
        return CommandResult::failure("Eroare la trimiterea către imprimantă: " + sendError);
    }
    return CommandResult::success();
}

}  // namespace velmora::host
