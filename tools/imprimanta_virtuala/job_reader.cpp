#include "job_reader.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

#include "support/separator_stare.h"

namespace velmora::tools {

namespace {

using testing::Defect;

// A blocked printer holds the connection without reading it; a reset from the client ends the
// hold early.
void holdUnread(int fd, int idleSeconds, Job& job) {
    pollfd watch{fd, 0, 0};
    int ready = 0;
    do {
        ready = ::poll(&watch, 1, idleSeconds * 1000);
    } while (ready < 0 && errno == EINTR);
    job.error = "blocked: nothing read, connection dropped";
}

}  // namespace

void readJob(int fd, int idleSeconds, const testing::ModImprimanta& mode, Job& job) {
    if (mode.defect == Defect::blocat) {
        holdUnread(fd, idleSeconds, job);
        job.dropped = true;
        return;
    }
    timeval timeout{};
    timeout.tv_sec = idleSeconds;
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);

    testing::SeparatorStare splitter;
    std::size_t readSoFar = 0;
    std::uint8_t buffer[4096];
    for (;;) {
        std::size_t room = sizeof buffer;
        if (mode.defect == Defect::lent) {
            std::this_thread::sleep_for(std::chrono::milliseconds(mode.valoare));
            room = 16;
        } else if (mode.defect == Defect::reseteaza) {
            room = std::min(room, static_cast<std::size_t>(mode.valoare) - readSoFar);
            if (room == 0) {
                linger abort{1, 0};  // the close that follows resets the connection
                ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
                job.error = "reset after " + std::to_string(readSoFar) + " bytes, as asked";
                break;
            }
        }
        const ssize_t received = ::recv(fd, buffer, room, 0);
        if (received > 0) {
            readSoFar += static_cast<std::size_t>(received);
            for (std::uint8_t n : splitter.separa(buffer, std::size_t(received), job.bytes)) {
                if (testing::raspundeLaStare(mode.defect)) {
                    const std::uint8_t answer = testing::raspunsLaStare(mode.defect, n);
                    ::send(fd, &answer, 1, MSG_NOSIGNAL);
                }
                ++job.statusRequests;
            }
        } else if (received == 0) {
            break;
        } else if (errno == EINTR) {
            continue;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            job.error = "no byte for " + std::to_string(idleSeconds) + " s, job ended";
            break;
        } else {
            job.error = std::strerror(errno);
            break;
        }
    }
    job.dropped = !testing::tiparesteLucrarea(mode.defect);
}

}  // namespace velmora::tools
