#include "host/delivery_wait.h"

#include <linux/sockios.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "host/os_error.h"

namespace velmora::host {

namespace {

// How often the queue is looked at again: no event says that the other end acknowledged the
// last byte.
constexpr std::chrono::milliseconds kLookAgainAfter{10};

}  // namespace

std::string awaitDelivered(int fd, std::chrono::milliseconds timeout) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + timeout;
    // poll() wakes early on an error or a hang-up. A hang-up stays pending (and the bytes may
    // still be taken), so once poll() has answered at once it would do so every time: the wait
    // then sleeps instead.
    bool pollAnswersAtOnce = false;
    for (;;) {
        int error = 0;
        socklen_t length = sizeof error;
        if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) {
            return osErrorText(errno);
        }
        if (error != 0) {
            return osErrorText(error);
        }
        int queued = 0;
        if (ioctl(fd, SIOCOUTQ, &queued) != 0) {
            return osErrorText(errno);
        }
        if (queued == 0) {
            return {};
        }
        const auto now = Clock::now();
        if (now >= deadline) {
            return osErrorText(EAGAIN);
        }
        const auto step =
            std::min(kLookAgainAfter, std::chrono::ceil<std::chrono::milliseconds>(deadline - now));
        if (pollAnswersAtOnce) {
            std::this_thread::sleep_for(step);
        } else {
            pollfd watch{fd, 0, 0};
            pollAnswersAtOnce = poll(&watch, 1, static_cast<int>(step.count())) > 0;
        }
    }
}

}  // namespace velmora::host
