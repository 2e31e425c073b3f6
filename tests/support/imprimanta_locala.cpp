/*
 * Collects what senders print, one ticket per connection, on a background thread that serves
 * connections one after another. The test's thread waits in bonuri() until enough tickets are
 * complete. The ticket list and the stop request are shared under one lock.
 */
#include "support/imprimanta_locala.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

#include "support/ascultare_locala.h"
#include "support/separator_stare.h"

namespace velmora::testing {

ImprimantaLocala::ImprimantaLocala() {
    const AscultareLocala ascultare = ascultaLocal();
    socket_ = ascultare.socket;
    port_ = ascultare.port;
    fir_ = std::thread([this] { asculta(); });
}

// Sets the flag under the lock but joins without it, since the thread needs the lock to see the
// flag. The socket is closed only once the thread no longer polls it.
ImprimantaLocala::~ImprimantaLocala() {
    {
        std::lock_guard guard(lock_);
        opreste_ = true;
    }
    fir_.join();
    ::close(socket_);
}

std::string ImprimantaLocala::adresa() const {
    return "127.0.0.1:" + std::to_string(port_);
}

std::vector<std::string> ImprimantaLocala::bonuri(std::size_t cate) {
    std::unique_lock guard(lock_);
    primit_.wait_for(guard, std::chrono::seconds(5), [&] { return bonuri_.size() >= cate; });
    return bonuri_;
}

void ImprimantaLocala::asculta() {
    for (;;) {
        {
            std::lock_guard guard(lock_);
            if (opreste_) {
                return;
            }
        }
        pollfd asteptare{socket_, POLLIN, 0};
        // Wakes every 50 ms to look at the stop request.
        if (::poll(&asteptare, 1, 50) <= 0) {
            continue;
        }
        int conexiune = ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
        if (conexiune < 0) {
            continue;
        }
        // Status requests are not part of the ticket and get no answer: a printer without status.
        SeparatorStare separator;
        std::vector<std::uint8_t> bon;
        std::uint8_t bucata[4096];
        ssize_t citit = 0;
        // Has no time limit and does not look at the stop request, so a sender must close its
        // connection before the printer is destroyed.
        while ((citit = ::read(conexiune, bucata, sizeof bucata)) > 0) {
            separator.separa(bucata, std::size_t(citit), bon);
        }
        ::close(conexiune);
        std::lock_guard guard(lock_);
        // A connection that sent nothing still adds an empty ticket and counts towards `cate`.
        bonuri_.emplace_back(bon.begin(), bon.end());
        primit_.notify_all();
    }
}

}  // namespace velmora::testing
