/*
 * Drives a connection pool against a scratch database file through its limit, its queue of waiting
 * callers, expiry, closing and failed opening. Each test builds a pool with its own options, holds
 * or drops leases to move it from state to state, and reads its counters to see the effect. Where
 * another thread or the pool itself has to act first, the test polls a counter before going on, so
 * the steps keep their order without fixed sleeps.
 */
#include "store/pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "store/connection.h"
#include "store/store_error.h"
#include "support/test_host.h"

namespace velmora::store {
namespace {

using namespace std::chrono_literals;

class PoolTest : public ::testing::Test {
  protected:
    void SetUp() override {
        path_ = test_.scratch("pool") / "pool.db";
        Connection::create(path_);
    }
    std::unique_ptr<Pool> pool(PoolOptions options) {
        return std::make_unique<Pool>(path_, options);
    }
    // The lease is a discarded temporary, so a successful acquire gives the connection straight
    // back.
    static std::string acquireFailure(Pool& pool) {
        try {
            pool.acquire();
        } catch (const StoreError& error) {
            return error.what();
        }
        return "no failure";
    }
    // Polls a condition the pool reaches on its own (another thread or its reaper).
    static bool eventually(const std::function<bool()>& condition) {
        // At most 500 sleeps of 10 ms, so a condition that never holds costs about five seconds.
        for (int i = 0; i < 500 && !condition(); ++i) {
            std::this_thread::sleep_for(10ms);
        }
        return condition();
    }

    velmora::testing::TestHost test_;
    std::filesystem::path path_;
};

TEST_F(PoolTest, OpensUpToTheLimitThenWaitsAndTimesOut) {
    PoolOptions options;
    options.acquireTimeout = 150ms;
    EXPECT_EQ(options.maxConnections, 10u);
    EXPECT_EQ(PoolOptions{}.acquireTimeout, 30s);
    auto subject = pool(options);
    std::vector<Pool::Lease> leases;
    // The vector keeps all ten leases alive, so the next acquire has to wait out its 150 ms.
    for (int i = 0; i < 10; ++i) {
        leases.push_back(subject->acquire());
    }
    EXPECT_EQ(subject->openConnections(), 10u);
    EXPECT_EQ(acquireFailure(*subject), "pool timed out while waiting for an open connection");
    // A caller that timed out must leave the queue.
    EXPECT_EQ(subject->waitingCommands(), 0u);

    leases.pop_back();
    EXPECT_EQ(subject->idleConnections(), 1u);
    Pool::Lease reused = subject->acquire();
    EXPECT_EQ(subject->openConnections(), 10u);
}

TEST_F(PoolTest, WaitersAreServedInTheOrderTheyBeganToWait) {
    PoolOptions options;
    options.maxConnections = 1;
    options.acquireTimeout = 20s;
    auto subject = pool(options);
    std::optional<Pool::Lease> held(subject->acquire());

    std::mutex orderLock;
    std::vector<int> order;
    std::vector<std::thread> waiters;
    for (int i = 0; i < 3; ++i) {
        waiters.emplace_back([&, i] {
            // The number is recorded while the lease is still held, so with one connection the
            // list shows the order of service.
            Pool::Lease lease = subject->acquire();
            std::lock_guard lock(orderLock);
            order.push_back(i);
        });
        // The next thread starts only once this one is counted as waiting. Started together, they
        // would queue in whatever order the scheduler chose.
        ASSERT_TRUE(eventually([&] { return subject->waitingCommands() == std::size_t(i) + 1; }));
    }
    held.reset();
    for (auto& waiter : waiters) {
        waiter.join();
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(subject->openConnections(), 1u);
}

TEST_F(PoolTest, ClosesIdleAndOldConnections) {
    PoolOptions idle;
    idle.idleTimeout = 30ms;
    auto idlePool = pool(idle);
    { auto lease = idlePool->acquire(); }
    EXPECT_TRUE(eventually([&] { return idlePool->openConnections() == 0; }));
    { auto lease = idlePool->acquire(); }  // reopens on demand
    EXPECT_EQ(idlePool->acquire()->ping(), true);

    PoolOptions old;
    old.maxLifetime = 30ms;
    auto oldPool = pool(old);
    {
        auto lease = oldPool->acquire();
        std::this_thread::sleep_for(40ms);
        EXPECT_EQ(oldPool->openConnections(), 1u);  // in use: closed only once returned
    }
    // Read at once, without polling: the expired connection must be closed by the time the lease
    // is gone.
    EXPECT_EQ(oldPool->openConnections(), 0u);
}

TEST_F(PoolTest, CloseRefusesNewWorkAndWaitsForConnectionsOnLoan) {
    PoolOptions options;
    options.maxConnections = 1;
    auto subject = pool(options);
    std::optional<Pool::Lease> onLoan(subject->acquire());
    auto waiter = std::async(std::launch::async, [&] { return acquireFailure(*subject); });
    ASSERT_TRUE(eventually([&] { return subject->waitingCommands() == 1; }));

    std::atomic<bool> returned{false};
    auto closing = std::async(std::launch::async, [&] {
        subject->close();
        return returned.load();
    });
    // This failure shows that closing has begun, so the acquire on the next line cannot slip in
    // before it.
    EXPECT_EQ(waiter.get(), "attempted to acquire a connection on a closed pool");
    EXPECT_EQ(acquireFailure(*subject), "attempted to acquire a connection on a closed pool");
    // Set before the lease goes back. In the other order, a correct close could return in between
    // and read false.
    returned = true;
    onLoan.reset();
    EXPECT_TRUE(closing.get());
    EXPECT_EQ(subject->openConnections(), 0u);
}

TEST_F(PoolTest, UnopenableFileFailsWithTheDatabaseMessageAndFreesTheSlot) {
    PoolOptions options;
    options.maxConnections = 1;
    Pool missing(test_.scratch("pool") / "absent" / "x.db", options);
    // With a limit of one, a slot lost by the first failure would make the second attempt time out
    // with a different message.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(acquireFailure(missing),
                  "error returned from database: (code: 14) unable to open database file");
    }
    EXPECT_EQ(missing.openConnections(), 0u);
}

}  // namespace
}  // namespace velmora::store
