#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <string>

#include "host/unique_fd.h"

namespace velmora::testing {

// A port on 127.0.0.1 that is bound but not listening: connecting to it is refused.
struct PortInchis {
    PortInchis() : socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in adresa{};
        adresa.sin_family = AF_INET;
        adresa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t lungime = sizeof adresa;
        ::bind(socket.get(), reinterpret_cast<sockaddr*>(&adresa), lungime);
        ::getsockname(socket.get(), reinterpret_cast<sockaddr*>(&adresa), &lungime);
        text = "127.0.0.1:" + std::to_string(ntohs(adresa.sin_port));
    }
    host::UniqueFd socket;
    std::string text;
};

}  // namespace velmora::testing
