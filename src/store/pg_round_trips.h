#pragma once

#include <cstdint>

namespace velmora::store {

// How many times this process has sent a PostgreSQL server something and waited for its answer:
// every statement, prepare, session setting and test of a connection, but not the exchanges that
// open one. Benchmarks and tests read it before and after an operation to count its round trips.
std::uint64_t pgRoundTrips();

// Called by a connection for each exchange.
void countPgRoundTrip();

}  // namespace velmora::store
