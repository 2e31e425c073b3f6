#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include "host/host.h"
#include "host/native_commands.h"
#include "host/unique_fd.h"

namespace velmora::host {
namespace {

using namespace std::chrono_literals;

// A TCP socket on 127.0.0.1 (or ::1) with a kernel-chosen port, playing the printer.
class Printer {
  public:
    explicit Printer(int family = AF_INET, int backlog = 16, bool listening = true)
        : socket_(::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        EXPECT_TRUE(socket_);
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
        bound_ = ::bind(socket_.get(), reinterpret_cast<sockaddr*>(&address), length) == 0;
        if (bound_ && listening) {
            EXPECT_EQ(::listen(socket_.get(), backlog), 0);
        }
        getsockname(socket_.get(), reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(family == AF_INET ? reinterpret_cast<sockaddr_in*>(&address)->sin_port
                                        : reinterpret_cast<sockaddr_in6*>(&address)->sin6_port);
        adresa_ = (family == AF_INET ? "127.0.0.1:" : "[::1]:") + std::to_string(port_);
    }

    bool bound() const { return bound_; }
    int fd() const { return socket_.get(); }
    const std::string& adresa() const { return adresa_; }

    // A shorter receive buffer makes a peer that never reads stall the sender sooner.
    void shrinkReceiveBuffer() {
        int size = 4096;
        ASSERT_EQ(setsockopt(socket_.get(), SOL_SOCKET, SO_RCVBUF, &size, sizeof size), 0);
    }

    UniqueFd accept() const { return UniqueFd(::accept4(socket_.get(), nullptr, nullptr, 0)); }

    // Every byte the client sent, until it closed its end.
    static std::vector<std::uint8_t> readToEnd(const UniqueFd& peer) {
        std::vector<std::uint8_t> received;
        std::uint8_t chunk[4096];
        for (;;) {
            ssize_t n = ::read(peer.get(), chunk, sizeof chunk);
            if (n <= 0) {
                EXPECT_EQ(n, 0) << "read failed";
                return received;
            }
            received.insert(received.end(), chunk, chunk + n);
        }
    }

  private:
    UniqueFd socket_;
    bool bound_ = false;
    std::uint16_t port_ = 0;
    std::string adresa_;
};

// Lets SIGPIPE kill the process again (the test runner ignores it), so a send that raises it
// fails the test instead of passing unnoticed.
class DefaultSigpipe {
  public:
    DefaultSigpipe() { previous_ = std::signal(SIGPIPE, SIG_DFL); }
    ~DefaultSigpipe() { std::signal(SIGPIPE, previous_); }

  private:
    void (*previous_)(int) = nullptr;
};

std::vector<std::uint8_t> job(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
    }
    return bytes;
}

TEST(TiparesteRaw, DeliversEveryByteInOrderAndClosesWithoutWaitingForTheReader) {
    Printer printer;
    Host host;
    nlohmann::json date = {27, 64, 0, 255, 10, 'B', 'o', 'n', 29, 86, 0};
    // The printer has not read a byte yet: the job only has to reach the send buffer.
    CommandResult result =
        host.invoke("tipareste_raw", {{"adresa", printer.adresa()}, {"date", date}});
    ASSERT_TRUE(result.ok()) << result.message();
    EXPECT_TRUE(result.value().is_null());
    EXPECT_EQ(Printer::readToEnd(printer.accept()), date.get<std::vector<std::uint8_t>>());
}

TEST(TiparesteRaw, EmptyJobOpensAConnectionAndSendsNothing) {
    Printer printer;
    CommandResult result = tiparesteRaw(printer.adresa(), {});
    ASSERT_TRUE(result.ok()) << result.message();
    UniqueFd peer = printer.accept();
    ASSERT_TRUE(peer);
    EXPECT_TRUE(Printer::readToEnd(peer).empty());
}

TEST(TiparesteRaw, DeliversOverIpv6Loopback) {
    Printer printer(AF_INET6);
    if (!printer.bound()) {
        GTEST_SKIP() << "IPv6 loopback is not available on this machine";
    }
    CommandResult result = tiparesteRaw(printer.adresa(), job(100'000));
    ASSERT_TRUE(result.ok()) << result.message();
    EXPECT_EQ(Printer::readToEnd(printer.accept()), job(100'000));
}

TEST(TiparesteRaw, ClosedPortIsRefusedAtOnce) {
    Printer bound(AF_INET, 0, /*listening=*/false);  // holds the port, so nobody else takes it
    CommandResult result = tiparesteRaw(bound.adresa(), {1, 2, 3});
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.message(), "Nu mă pot conecta la imprimanta " + bound.adresa() +
                                    ": Connection refused (os error 111)");
}

TEST(TiparesteRaw, ConnectGivesUpAfterThreeSecondsWhenNobodyAnswers) {
    // A listener that never accepts, its backlog of one already taken: further handshakes are
    // dropped, exactly like a printer that is switched off behind a switch.
    Printer printer(AF_INET, 0);
    std::vector<UniqueFd> queued;
    for (int i = 0; i < 3; ++i) {
        queued.emplace_back(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
        sockaddr_in address{};
        socklen_t length = sizeof address;
        getsockname(printer.fd(), reinterpret_cast<sockaddr*>(&address), &length);
        ::connect(queued.back().get(), reinterpret_cast<sockaddr*>(&address), length);
    }
    std::this_thread::sleep_for(100ms);
    auto start = std::chrono::steady_clock::now();
    CommandResult result = tiparesteRaw(printer.adresa(), {1});
    auto waited = std::chrono::steady_clock::now() - start;
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.message(),
              "Nu mă pot conecta la imprimanta " + printer.adresa() + ": connection timed out");
    EXPECT_GE(waited, 2900ms);
    EXPECT_LT(waited, 10s);
}

TEST(TiparesteRaw, PeerThatReadsNothingFailsWithTryAgainOnceTheBuffersAreFull) {
    Printer printer;
    printer.shrinkReceiveBuffer();
    // Far more than the system buffers hold between the two ends of a loopback connection.
    // Each send waits up to 3 s before it gives up; the call may take more than one such wait.
    CommandResult result = tiparesteRaw(printer.adresa(), std::vector<std::uint8_t>(16 << 20, 'x'));
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.message(),
              "Eroare la trimiterea către imprimantă: Resource temporarily unavailable (os error "
              "11)");
}

TEST(TiparesteRaw, PeerResetMidJobIsASendErrorNotASignal) {
    DefaultSigpipe sigpipeKillsTheProcess;
    struct Case {
        bool halfClosedFirst;  // the printer ended its side before the reset
        const char* error;
    };
    // After a half close the reset surfaces as a broken pipe, the one that would raise SIGPIPE.
    const Case cases[] = {{false, "Connection reset by peer (os error 104)"},
                          {true, "Broken pipe (os error 32)"}};
    for (const auto& c : cases) {
        Printer printer;
        std::thread peer([&printer, &c] {
            UniqueFd connection = printer.accept();
            std::uint8_t first[1024];
            ASSERT_GT(::read(connection.get(), first, sizeof first), 0);
            if (c.halfClosedFirst) {
                ::shutdown(connection.get(), SHUT_WR);
            }
            linger abort{1, 0};  // close with a reset instead of an orderly end
            setsockopt(connection.get(), SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        });
        CommandResult result =
            tiparesteRaw(printer.adresa(), std::vector<std::uint8_t>(16 << 20, 'x'));
        peer.join();
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.message(),
                  std::string("Eroare la trimiterea către imprimantă: ") + c.error);
    }
    // A job small enough for the system's buffers is handed over at once; a reset before the
    // printer took it all is still a failure, not a ticket taken as printed.
    {
        Printer printer;
        printer.shrinkReceiveBuffer();
        std::thread peer([&printer] {
            UniqueFd connection = printer.accept();
            std::uint8_t first[64];
            ASSERT_EQ(::recv(connection.get(), first, sizeof first, MSG_WAITALL), 64);
            linger abort{1, 0};
            setsockopt(connection.get(), SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        });
        CommandResult result = tiparesteRaw(printer.adresa(), job(12 << 10));
        peer.join();
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.message(),
                  "Eroare la trimiterea către imprimantă: Connection reset by "
                  "peer (os error 104)");
    }
    // Still here, and the next job goes through normally.
    Printer next;
    EXPECT_TRUE(tiparesteRaw(next.adresa(), {1, 2}).ok());
}

TEST(TiparesteRaw, RefusesAnythingButALiteralAddressAndPort) {
    const std::string invalid[] = {
        "192.168.1.50",     // no port
        "imprimanta:9100",  // host name
        "localhost:9100",   // not even this one is resolved
        " 127.0.0.1:9100",  // leading blank
        "127.0.0.1:9100 ",  // trailing blank
        "",                 // empty
        "127.0.0.1:65536",  // port out of range
        "127.0.0.1:99999999999999999999",
        "127.0.0.1:",  // empty port
        "127.0.0.1:-1",
        "127.0.0.1:+9100",
        "127.0.0.1:91a0",
        "1.2.3:9100",      // three octets
        "256.1.1.1:9100",  // octet out of range
        "01.2.3.4:9100",   // leading zero octet
        "::1:9100",        // IPv6 without brackets
        "[::1]",           // IPv6 without port
        "[::1]9100",
        "[127.0.0.1]:9100",  // IPv4 in brackets
        "[::1:9100",
        std::string("127.0.0.1\0:9100", 15),
    };
    for (const auto& adresa : invalid) {
        CommandResult result = tiparesteRaw(adresa, {1});
        ASSERT_FALSE(result.ok()) << adresa;
        EXPECT_EQ(result.message(), "Adresă invalidă: " + adresa +
                                        ". Format așteptat: IP:port, ex. 192.168.1.50:9100");
    }
}

TEST(TiparesteRaw, AcceptsBracketedIpv6AndTheWholePortRange) {
    // These parse; whatever happens at the connection is not an address error.
    for (const std::string adresa : {"[::1]:9100", "127.0.0.1:0", "127.0.0.1:00009"}) {
        CommandResult result = tiparesteRaw(adresa, {});
        EXPECT_TRUE(result.ok() || result.message().starts_with("Nu mă pot conecta la imprimanta " +
                                                                adresa + ": "))
            << result.message();
    }
}

}  // namespace
}  // namespace velmora::host
