#include "store/pg_round_trips.h"

#include <atomic>

namespace velmora::store {

namespace {

// Only ever read as a total: no ordering with anything else is needed.
std::atomic<std::uint64_t> exchanges{0};

}  // namespace

std::uint64_t pgRoundTrips() {
    return exchanges.load(std::memory_order_relaxed);
}

void countPgRoundTrip() {
    exchanges.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace velmora::store
