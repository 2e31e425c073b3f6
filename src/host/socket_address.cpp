/*
 * Turns a typed address into the structure connect() takes, choosing the family by the first
 * character: an opening bracket means IPv6, anything else IPv4. Both branches split off the port,
 * let inet_pton judge the host part, and fill in family, port and length only once both have
 * passed.
 */
#include "host/socket_address.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <string_view>

namespace velmora::host {

namespace {

// A decimal port 0 to 65535: digits only, no sign, no blank.
std::optional<in_port_t> parsePort(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    unsigned value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<unsigned>(c - '0');
        // Checked after each digit, so value never exceeds 655359 and cannot wrap, however long
        // the text. Leading zeros pass: 0080 is 80.
        if (value > 65535) {
            return std::nullopt;
        }
    }
    return static_cast<in_port_t>(value);
}

}  // namespace

std::optional<SocketAddress> parseSocketAddress(const std::string& text) {
    // inet_pton reads a C string and would stop at an embedded NUL, accepting a host with unread
    // text behind it.
    if (text.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    SocketAddress address;
    if (!text.empty() && text.front() == '[') {
        auto close = text.find("]:");
        if (close == std::string::npos) {
            return std::nullopt;
        }
        // In [::1]:9100 close is 4, so the host is the 3 characters from index 1 and the port
        // starts at index 6.
        auto port = parsePort(std::string_view(text).substr(close + 2));
        auto* v6 = reinterpret_cast<sockaddr_in6*>(&address.storage);
        if (!port || inet_pton(AF_INET6, text.substr(1, close - 1).c_str(), &v6->sin6_addr) != 1) {
            return std::nullopt;
        }
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(*port);
        // The length must match the family, since connect() is given both; the remaining IPv6
        // fields stay zero from the storage's initializer.
        address.length = sizeof(sockaddr_in6);
        return address;
    }
    auto colon = text.find(':');
    if (colon == std::string::npos) {
        return std::nullopt;
    }
    // Splitting at the first colon leaves any further colon in the port, where it is refused; an
    // IPv6 address without brackets therefore fails here.
    auto port = parsePort(std::string_view(text).substr(colon + 1));
    auto* v4 = reinterpret_cast<sockaddr_in*>(&address.storage);
    if (!port || inet_pton(AF_INET, text.substr(0, colon).c_str(), &v4->sin_addr) != 1) {
        return std::nullopt;
    }
    v4->sin_family = AF_INET;
    v4->sin_port = htons(*port);
    address.length = sizeof(sockaddr_in);
    return address;
}

}  // namespace velmora::host
