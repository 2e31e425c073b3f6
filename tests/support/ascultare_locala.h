#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <stdexcept>

namespace velmora::testing {

// A listening socket on 127.0.0.1 at a free port, for the test printers; throws when there is
// none. The caller closes it.
struct AscultareLocala {
    int socket = -1;
    int port = 0;
};

inline AscultareLocala ascultaLocal() {
    AscultareLocala ascultare;
    ascultare.socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in adresa{};
    adresa.sin_family = AF_INET;
    adresa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t lungime = sizeof adresa;
    if (ascultare.socket < 0 ||
        ::bind(ascultare.socket, reinterpret_cast<sockaddr*>(&adresa), lungime) != 0 ||
        ::listen(ascultare.socket, 8) != 0 ||
        ::getsockname(ascultare.socket, reinterpret_cast<sockaddr*>(&adresa), &lungime) != 0) {
        throw std::runtime_error("cannot listen on 127.0.0.1");
    }
    ascultare.port = ntohs(adresa.sin_port);
    return ascultare;
}

}  // namespace velmora::testing
