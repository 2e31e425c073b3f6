#pragma once

#include <atomic>

namespace velmora::store {

// A one-way switch that every wait on a database server watches besides its socket: once thrown,
// waits end at once and new ones do not begin. The end of the program throws it, so that a
// server that stopped answering cannot hold the closing window. Thread-safe.
class StopSignal {
  public:
    StopSignal();  // throws StoreError when no event descriptor can be had
    ~StopSignal();
    StopSignal(const StopSignal&) = delete;
    StopSignal& operator=(const StopSignal&) = delete;

    void trigger();
    bool triggered() const { return triggered_.load(); }
    // Readable once triggered, for poll().
    int descriptor() const { return descriptor_; }

  private:
    int descriptor_;
    std::atomic<bool> triggered_{false};
};

}  // namespace velmora::store
