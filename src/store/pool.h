#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "store/connection.h"
#include "store/pool_options.h"

namespace velmora::store {

// The connections of one open database: opened on demand up to the limit, handed out to waiting
// commands in the order they began to wait, closed when idle or old, checked before an idle one is
// handed out. Thread-safe. The same pool serves both engines: ConnectionT::open(address) opens one
// connection, and intact, ping, openedAt, inTransaction and rollbackOpenTransaction keep it
// healthy.
template <typename ConnectionT, typename AddressT>
class BasicPool {
  public:
    using Connection = ConnectionT;
    using Clock = typename ConnectionT::Clock;

    // A connection on loan; returns it to the pool when it goes out of scope.
    class Lease {
      public:
        Lease(BasicPool& pool, std::unique_ptr<Connection> connection)
            : pool_(&pool), connection_(std::move(connection)) {}
        Lease(Lease&& other) noexcept = default;
        Lease& operator=(Lease&&) = delete;
        ~Lease();

        Connection& operator*() const { return *connection_; }
        Connection* operator->() const { return connection_.get(); }

      private:
        BasicPool* pool_;
        std::unique_ptr<Connection> connection_;
    };

    BasicPool(AddressT address, PoolOptions options);
    ~BasicPool();  // closes
    BasicPool(const BasicPool&) = delete;
    BasicPool& operator=(const BasicPool&) = delete;

    // Throws StoreError: the pool is closed, no connection came free in time, a new
    // connection could not be opened, or the test of a long idle one found the server silent
    // (ping threw).
    Lease acquire();

    // No connection is handed out any more; idle ones close at once, and this waits until every
    // connection on loan has come back and closed. Idempotent.
    void close();

    std::size_t openConnections() const;
    std::size_t idleConnections() const;
    std::size_t waitingCommands() const;

  private:
    struct Idle {
        std::unique_ptr<Connection> connection;
        typename Clock::time_point since;
    };
    // A command waiting for a connection: it receives either one or the right to open one.
    struct Waiter {
        std::condition_variable wake;
        std::unique_ptr<Connection> connection;
        bool mayOpen = false;
        bool closed = false;
    };

    void giveBack(std::unique_ptr<Connection> connection);
    // Called with the lock held after a connection closed: the first waiter may open a new one.
    void passSlotOnLocked();
    bool expiredLocked(const Idle& idle, typename Clock::time_point now) const;
    Lease openNew();
    void reap();

    const AddressT address_;
    const PoolOptions options_;

    mutable std::mutex mutex_;
    std::condition_variable allReturned_;
    std::condition_variable reaperWake_;
    std::vector<Idle> idle_;       // most recently returned last
    std::deque<Waiter*> waiters_;  // first come, first served
    std::size_t open_ = 0;         // open connections, plus slots being opened
    bool closed_ = false;
    // When the reaper wakes next; returning a connection wakes it only to bring that forward.
    typename Clock::time_point reaperWakes_ = Clock::time_point::max();
    std::thread reaper_;
};

// The SQLite pool, over a database file.
using Pool = BasicPool<Connection, std::filesystem::path>;

}  // namespace velmora::store
