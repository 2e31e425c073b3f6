/*
 * Plays a network printer on one background thread, which accepts a connection, reads it to its
 * end and only then takes the next. Each connection is served under the mode in force when it was
 * accepted. The mode, kept jobs, count of ended connections and stop request are shared with the
 * test's thread and guarded by one lock. Waits run in slices of at most 50 ms, so the destructor
 * gets its thread back quickly.
 */
#include "support/imprimanta_cu_defect.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <stdexcept>

#include "support/ascultare_locala.h"
#include "support/separator_stare.h"

namespace velmora::testing {

ImprimantaCuDefect::ImprimantaCuDefect() : ImprimantaCuDefect(Mod{}) {}

// The thread starts last because it reads the socket at once.
ImprimantaCuDefect::ImprimantaCuDefect(Mod mod) : mod_(mod) {
    const AscultareLocala ascultare = ascultaLocal();
    socket_ = ascultare.socket;
    port_ = ascultare.port;
    fir_ = std::thread([this] { asculta(); });
}

// The lock is released before the join: the thread takes it to see the stop request and would
// otherwise never end. After the join nobody else touches the held connections.
ImprimantaCuDefect::~ImprimantaCuDefect() {
    {
        std::lock_guard guard(lock_);
        opreste_ = true;
    }
    fir_.join();
    for (int conexiune : blocate_) {
        ::close(conexiune);
    }
    ::close(socket_);
}

std::string ImprimantaCuDefect::adresa() const {
    return "127.0.0.1:" + std::to_string(port_);
}

void ImprimantaCuDefect::schimbaMod(Mod mod) {
    std::lock_guard guard(lock_);
    mod_ = mod;
}

// Counts connections ended since the printer started, not since this call, so 0 returns at once.
// When the five seconds run out it returns what there is, without an error.
std::vector<std::vector<std::uint8_t>> ImprimantaCuDefect::lucrari(std::size_t conexiuni) {
    std::unique_lock guard(lock_);
    incheiata_.wait_for(guard, std::chrono::seconds(5), [&] { return incheiate_ >= conexiuni; });
    return lucrari_;
}

bool ImprimantaCuDefect::oprita() {
    std::lock_guard guard(lock_);
    return opreste_;
}

bool ImprimantaCuDefect::asteapta(int conexiune, int ms) {
    const auto pana = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!oprita()) {
        // Rounded up, so that 0.4 ms left still waits 1 ms instead of ending early. A wait of 120
        // ms polls for about 50, 50 and 20.
        const auto ramas =
            std::chrono::ceil<std::chrono::milliseconds>(pana - std::chrono::steady_clock::now())
                .count();
        if (ramas <= 0) {
            return false;
        }
        // Looks at the stop request every 50 ms; a negative descriptor makes this a plain sleep.
        pollfd asteptare{conexiune, POLLIN, 0};
        if (::poll(&asteptare, 1, static_cast<int>(std::min<long>(ramas, 50))) > 0) {
            return true;
        }
    }
    return false;
}

bool ImprimantaCuDefect::dormi(int ms) {
    // With no descriptor the wait ends in false either way, so the stop request is asked for
    // separately.
    asteapta(-1, ms);
    return !oprita();
}

void ImprimantaCuDefect::asculta() {
    while (!oprita()) {
        pollfd asteptare{socket_, POLLIN, 0};
        if (::poll(&asteptare, 1, 50) <= 0) {
            continue;
        }
        int conexiune = ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
        if (conexiune < 0) {
            continue;
        }
        Mod mod;
        {
            std::lock_guard guard(lock_);
            mod = mod_;
        }
        serveste(conexiune, mod);
    }
}

void ImprimantaCuDefect::serveste(int conexiune, Mod mod) {
    std::vector<std::uint8_t> lucrare;
    // Counted as ended at once, or lucrari() would wait for a connection that stays open. The
    // thread is free to accept the next one.
    if (mod.defect == Defect::blocat) {
        std::lock_guard guard(lock_);
        blocate_.push_back(conexiune);
        ++incheiate_;
        incheiata_.notify_all();
        return;
    }
    SeparatorStare separator;
    std::size_t citite = 0;
    for (;;) {
        std::size_t cat = 4096;
        if (mod.defect == Defect::lent) {
            // Sleeps its pace first, then takes what arrived of the next 16 bytes.
            if (!dormi(mod.valoare)) {
                break;
            }
            cat = 16;
        } else if (mod.defect == Defect::reseteaza) {
            // Reads exactly the configured number of bytes: with a value of 100 and 60 read, 40
            // remain, and at 100 the zero ends the loop. Status requests count towards it too,
            // though they are left out of the job.
            cat = static_cast<std::size_t>(mod.valoare) - citite;
        }
        // A sender silent this long is gone; the wait only keeps a broken test from hanging.
        if (cat == 0 || !asteapta(conexiune, 30'000)) {
            break;
        }
        std::uint8_t bucata[4096];
        const ssize_t citit = ::recv(conexiune, bucata, std::min(cat, sizeof bucata), 0);
        if (citit < 0 && errno == EINTR) {
            continue;
        }
        if (citit <= 0) {
            break;  // the sender closed, or reset
        }
        citite += static_cast<std::size_t>(citit);
        for (std::uint8_t n : separator.separa(bucata, std::size_t(citit), lucrare)) {
            if (raspundeLaStare(mod.defect)) {
                const std::uint8_t octet = raspunsLaStare(mod.defect, n);
                ::send(conexiune, &octet, 1, MSG_NOSIGNAL);
            }
        }
    }
    if (mod.defect == Defect::reseteaza) {
        linger abandon{1, 0};  // closes with a reset instead of an orderly end
        ::setsockopt(conexiune, SOL_SOCKET, SO_LINGER, &abandon, sizeof abandon);
    }
    ::close(conexiune);
    // The job and the count change under one lock, so a caller woken by the count also finds the
    // job. Connections whose fault prints nothing are counted as well.
    std::lock_guard guard(lock_);
    if (tiparesteLucrarea(mod.defect)) {
        lucrari_.push_back(std::move(lucrare));
    }
    ++incheiate_;
    incheiata_.notify_all();
}

}  // namespace velmora::testing
