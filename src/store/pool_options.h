#pragma once

#include <chrono>
#include <cstddef>

namespace velmora::store {

// The limits of a connection pool. The defaults are the application's; tests shorten the times.
struct PoolOptions {
    std::size_t maxConnections = 10;
    std::chrono::milliseconds acquireTimeout = std::chrono::seconds(30);
    std::chrono::milliseconds idleTimeout = std::chrono::minutes(10);
    std::chrono::milliseconds maxLifetime = std::chrono::minutes(30);
};

}  // namespace velmora::store
