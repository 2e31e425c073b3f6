#include "host/delivery_wait.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include <cerrno>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "host/os_error.h"
#include "host/unique_fd.h"

namespace velmora::host {
namespace {

using namespace std::chrono_literals;

// The two ends of one loopback TCP connection; the accepting end has a small receive buffer so
// that bytes it does not read stay queued at the sender.
struct Connection {
    UniqueFd sender;
    UniqueFd receiver;
};

Connection connectOverLoopback() {
    UniqueFd listener(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    int size = 4096;
    EXPECT_EQ(setsockopt(listener.get(), SOL_SOCKET, SO_RCVBUF, &size, sizeof size), 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    EXPECT_EQ(::bind(listener.get(), reinterpret_cast<sockaddr*>(&address), length), 0);
    EXPECT_EQ(::listen(listener.get(), 1), 0);
    EXPECT_EQ(getsockname(listener.get(), reinterpret_cast<sockaddr*>(&address), &length), 0);
    Connection connection;
    connection.sender = UniqueFd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    EXPECT_EQ(::connect(connection.sender.get(), reinterpret_cast<sockaddr*>(&address), length), 0);
    connection.receiver = UniqueFd(::accept4(listener.get(), nullptr, nullptr, SOCK_CLOEXEC));
    return connection;
}

int queuedBytes(int fd) {
    int queued = -1;
    EXPECT_EQ(ioctl(fd, SIOCOUTQ, &queued), 0);
    return queued;
}

double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

TEST(AwaitDelivered, AHungUpConnectionIsWaitedOnWithoutSpinning) {
    struct Case {
        bool receiverReadsEverything;
        std::string outcome;
    };
    const Case cases[] = {{false, osErrorText(EAGAIN)}, {true, ""}};
    for (const auto& c : cases) {
        Connection connection = connectOverLoopback();
        const std::vector<char> job(256 << 10, 'x');
        ssize_t accepted =
            send(connection.sender.get(), job.data(), job.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        ASSERT_GT(accepted, 0);
        // The receiver ends its sending side (a half close) and so does the sender once its job
        // is queued: from then on poll() reports a hang-up at once, however long it is asked to
        // wait, while the bytes can still be taken.
        ASSERT_EQ(shutdown(connection.receiver.get(), SHUT_WR), 0);
        char end = 0;
        ASSERT_EQ(recv(connection.sender.get(), &end, 1, 0), 0);
        ASSERT_EQ(shutdown(connection.sender.get(), SHUT_WR), 0);
        ASSERT_GT(queuedBytes(connection.sender.get()), 0);
        pollfd watch{connection.sender.get(), 0, 0};
        ASSERT_EQ(poll(&watch, 1, 1000), 1);
        ASSERT_NE(watch.revents & POLLHUP, 0);

        std::thread receiver;
        if (c.receiverReadsEverything) {
            receiver = std::thread([&connection, accepted] {
                std::vector<char> taken(static_cast<std::size_t>(accepted) + 1);
                EXPECT_EQ(recv(connection.receiver.get(), taken.data(), taken.size(), MSG_WAITALL),
                          accepted);
            });
        }
        const double before = threadCpuSeconds();
        const std::string outcome = awaitDelivered(connection.sender.get(), 2s);
        const double used = threadCpuSeconds() - before;
        if (receiver.joinable()) {
            receiver.join();
        }
        EXPECT_EQ(outcome, c.outcome);
        // A wait that sleeps between its looks costs a few milliseconds of processor time over
        // two seconds; one that spins costs a large share of them, even on a loaded machine.
        EXPECT_LT(used, 0.05) << "processor seconds spent waiting";
    }
}

}  // namespace
}  // namespace velmora::host
