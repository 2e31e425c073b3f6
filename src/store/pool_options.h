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
    // An idle connection is handed out after a check that costs no round trip; one idle this
    // long first answers a round trip too, in case its server went silent without closing it.
    std::chrono::milliseconds pingAfterIdle = std::chrono::seconds(10);
};

}  // namespace velmora::store
