#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace velmora::store {

// A reader-writer lock that serves its waiters first come, first served: a writer waiting for
// the readers ahead of it holds back the readers that arrive after it. Usable with
// std::unique_lock and std::shared_lock.
class FairSharedMutex {
  public:
    void lock();
    void unlock();
    void lock_shared();
    void unlock_shared();

    // How many callers are waiting to enter.
    std::uint64_t waiting();

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::uint64_t nextTicket_ = 0;
    std::uint64_t serving_ = 0;  // the ticket whose turn it is to enter
    std::uint64_t readers_ = 0;
    bool writer_ = false;
};

}  // namespace velmora::store
