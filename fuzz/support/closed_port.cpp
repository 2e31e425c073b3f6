/*
 * Reserves a loopback port for each address family by binding a TCP socket without ever calling
 * listen on it, and keeps the addresses as text. IPv4 is required and its failure stops the run,
 * while a failed IPv6 bind only makes the IPv6 text repeat the IPv4 one. The sockets are kept as
 * members because the ports stay reserved only while they are open.
 */
#include "support/closed_port.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "support/check.h"

namespace velmora::fuzz {

namespace {

// Binds a socket of `family` to the loopback address with a port the kernel picks; the port, or
// 0 when the family is not available.
unsigned bindLoopback(host::UniqueFd& socketFd, int family) {
    socketFd = host::UniqueFd(::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!socketFd) {
        return 0;
    }
    sockaddr_storage address{};
    socklen_t length = 0;
    if (family == AF_INET) {
        auto* v4 = reinterpret_cast<sockaddr_in*>(&address);
        v4->sin_family = AF_INET;
        v4->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        length = sizeof *v4;
    } else {
        auto* v6 = reinterpret_cast<sockaddr_in6*>(&address);
        v6->sin6_family = AF_INET6;
        v6->sin6_addr = in6addr_loopback;
        length = sizeof *v6;
    }
    // The zeroed address asks for port 0, which lets the kernel choose; getsockname then
    // overwrites the same buffer with the port really bound.
    if (::bind(socketFd.get(), reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::getsockname(socketFd.get(), reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        socketFd.reset();
        return 0;
    }
    return family == AF_INET ? ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port)
                             : ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port);
}

}  // namespace

ClosedPort::ClosedPort() {
    const unsigned v4Port = bindLoopback(v4Socket_, AF_INET);
    FUZZ_CHECK(v4Port != 0, "a loopback port can be bound");
    ipv4_ = "127.0.0.1:" + std::to_string(v4Port);
    const unsigned v6Port = bindLoopback(v6Socket_, AF_INET6);
    ipv6_ = v6Port != 0 ? "[::1]:" + std::to_string(v6Port) : ipv4_;
}

}  // namespace velmora::fuzz
