#include "store/stop_signal.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <system_error>

#include "store/store_error.h"

namespace velmora::store {

StopSignal::StopSignal() : descriptor_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    if (descriptor_ < 0) {
        throw StoreError("cannot create an event descriptor: " +
                         std::system_category().message(errno));
    }
}

StopSignal::~StopSignal() {
    close(descriptor_);
}

void StopSignal::trigger() {
    if (triggered_.exchange(true)) {
        return;
    }
    // The counter stays above zero from now on, so the descriptor stays readable.
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(descriptor_, &one, sizeof one);
}

}  // namespace velmora::store
