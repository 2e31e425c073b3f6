#include "listener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "job_reader.h"

namespace velmora::tools {

namespace {

std::runtime_error systemError(const std::string& what) {
    return std::runtime_error(what + ": " + std::strerror(errno));
}

// Built by appending: GCC 12 at -O3 reports a false -Wrestrict on "[" + std::string(…).
std::string describe(const sockaddr_storage& address) {
    char ip[INET6_ADDRSTRLEN] = {};
    std::string text;
    if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &v6.sin6_addr, ip, sizeof ip);
        text.append("[").append(ip).append("]:").append(std::to_string(ntohs(v6.sin6_port)));
        return text;
    }
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
    inet_ntop(AF_INET, &v4.sin_addr, ip, sizeof ip);
    text.append(ip).append(":").append(std::to_string(ntohs(v4.sin_port)));
    return text;
}

// Closes a descriptor when it goes out of scope.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

}  // namespace

Listener::Listener(const std::string& ip, std::uint16_t port) {
    sockaddr_storage address{};
    socklen_t length = 0;
    auto& v4 = reinterpret_cast<sockaddr_in&>(address);
    auto& v6 = reinterpret_cast<sockaddr_in6&>(address);
    if (inet_pton(AF_INET, ip.c_str(), &v4.sin_addr) == 1) {
        v4.sin_family = AF_INET;
        v4.sin_port = htons(port);
        length = sizeof v4;
    } else if (inet_pton(AF_INET6, ip.c_str(), &v6.sin6_addr) == 1) {
        v6.sin6_family = AF_INET6;
        v6.sin6_port = htons(port);
        length = sizeof v6;
    } else {
        throw std::runtime_error("not a literal IPv4 or IPv6 address: " + ip);
    }

    socket_ = ::socket(address.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket_ < 0) {
        throw systemError("cannot create a socket");
    }
    const int yes = 1;
    ::setsockopt(socket_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(socket_, 16) != 0) {
        auto error = systemError("cannot listen on " + describe(address));
        ::close(socket_);
        throw error;
    }
}

Listener::~Listener() {
    ::close(socket_);
}

std::string Listener::address() const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
    return describe(address);
}

Job Listener::nextJob(int idleSeconds, const testing::ModImprimanta& mode) {
    sockaddr_storage peer{};
    socklen_t peerLength = sizeof peer;
    int fd = -1;
    do {
        fd = ::accept4(socket_, reinterpret_cast<sockaddr*>(&peer), &peerLength, SOCK_CLOEXEC);
    } while (fd < 0 && (errno == EINTR || errno == ECONNABORTED));
    if (fd < 0) {
        throw systemError("cannot accept a connection");
    }
    Descriptor connection(fd);
    Job job;
    job.peer = describe(peer);
    readJob(fd, idleSeconds, mode, job);
    return job;
}

}  // namespace velmora::tools
