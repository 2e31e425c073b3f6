/*
 * Gives each caller a ticket and admits them in ticket order; a caller that enters passes the turn
 * on at once, so consecutive readers overlap, while writer_ and readers_ hold back the next one
 * that conflicts.
 */
#include "store/fair_shared_mutex.h"

namespace velmora::store {

void FairSharedMutex::lock() {
    std::unique_lock lock(mutex_);
    const std::uint64_t ticket = nextTicket_++;
    changed_.wait(lock, [&] { return serving_ == ticket && !writer_ && readers_ == 0; });
    writer_ = true;
    ++serving_;
    changed_.notify_all();
}

void FairSharedMutex::unlock() {
    std::lock_guard lock(mutex_);
    writer_ = false;
    changed_.notify_all();
}

void FairSharedMutex::lock_shared() {
    std::unique_lock lock(mutex_);
    const std::uint64_t ticket = nextTicket_++;
    changed_.wait(lock, [&] { return serving_ == ticket && !writer_; });
    ++readers_;
    ++serving_;
    changed_.notify_all();
}

void FairSharedMutex::unlock_shared() {
    std::lock_guard lock(mutex_);
    --readers_;
    changed_.notify_all();
}

std::uint64_t FairSharedMutex::waiting() {
    std::lock_guard lock(mutex_);
    // Callers already inside are not counted: with five tickets taken and three admitted, two
    // wait.
    return nextTicket_ - serving_;
}

}  // namespace velmora::store
