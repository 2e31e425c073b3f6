#pragma once

#include <sys/socket.h>

#include <optional>
#include <string>

namespace velmora::host {

// A printer's address as connect() takes it, both families in one buffer.
struct SocketAddress {
    sockaddr_storage storage{};
    socklen_t length = 0;
    int family() const { return storage.ss_family; }
    const sockaddr* get() const { return reinterpret_cast<const sockaddr*>(&storage); }
};

// A literal "a.b.c.d:port" or "[v6]:port", the port decimal 0 to 65535. Nothing is resolved,
// trimmed or defaulted: the printer address is typed by hand in the settings and a mistake must
// show, not be guessed at.
std::optional<SocketAddress> parseSocketAddress(const std::string& text);

}  // namespace velmora::host
