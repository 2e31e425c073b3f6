// What a command costs in round trips to the server, and how the pool finds the connections a
// server ended while they sat idle without asking it.
#include "store/pg_round_trips.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "store/pg_database.h"
#include "store/store_test_support.h"
#include "support/pg_test_database.h"
#include "support/restartable_pg_cluster.h"

namespace velmora::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// A connection in steady use costs one round trip per statement: the pool hands it out without
// asking the server, and an INSERT brings its new row's id back itself. One idle for longer than
// the pool's limit answers a round trip of its own first.
TEST(PgRoundTrips, ACommandCostsOneRoundTripPerStatement) {
    if (!PgTestDatabase::serverAvailable()) {
        GTEST_SKIP() << PgTestDatabase::kNoServer;
    }
    PgTestDatabase database;
    const std::string db = database.conninfo();
    struct Case {
        const char* query;
        json values;
        bool select;
        std::chrono::milliseconds pingAfterIdle;
        std::uint64_t roundTrips;
    };
    const Case cases[] = {
        {"INSERT INTO t (x) VALUES ($1)", {"a"}, false, 1h, 1},
        {"UPDATE t SET x = $1 WHERE id = 1", {"b"}, false, 1h, 1},
        {"SELECT id, x FROM t WHERE id = $1", {1}, true, 1h, 1},
        {"BEGIN; INSERT INTO t (x) VALUES ($1); COMMIT", {"c"}, false, 1h, 3},
        {"SELECT id, x FROM t WHERE id = $1", {1}, true, 0ms, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        store::Store store;
        store::PoolOptions options;
        options.maxConnections = 1;
        options.pingAfterIdle = c.pingAfterIdle;
        store.setPoolOptions(options);
        answer(store.load(db));
        executeRaw(store, "CREATE TABLE IF NOT EXISTS t (id BIGSERIAL, x TEXT)", db);
        auto run = [&] {
            answer(c.select ? store.select(db, c.query, c.values)
                            : store.execute(db, c.query, c.values));
        };
        run();  // prepares its statements
        const std::uint64_t before = store::pgRoundTrips();
        run();
        EXPECT_EQ(store::pgRoundTrips() - before, c.roundTrips);
    }
}

// An abrupt restart ends every session while the pool holds them idle: the server's word and the
// end of each stream wait on their sockets, so the next commands take a new connection instead,
// and a write goes through once.
TEST(PgIdleConnections, AServerRestartedUnderTheIdlePoolFailsNoCommand) {
    if (!PgTestDatabase::serverAvailable()) {
        GTEST_SKIP() << PgTestDatabase::kNoServer;
    }
    if (!RestartablePgCluster::installed()) {
        GTEST_SKIP() << "PostgreSQL 15 is not installed";
    }
    RestartablePgCluster cluster;
    store::PoolOptions options;
    options.pingAfterIdle = 1h;
    store::PgPool pool(store::PgAddress{cluster.url(), nullptr}, options);
    {
        store::PgPool::Lease first = pool.acquire();
        store::PgPool::Lease second = pool.acquire();
        first->run("CREATE TABLE t (id BIGSERIAL, x TEXT)", json::array());
        second->run("SELECT 1", json::array());
    }
    ASSERT_EQ(pool.idleConnections(), 2u);

    cluster.restartAbruptly();
    auto count = [&] {
        std::int64_t rows = -1;
        pool.acquire()->run("SELECT COUNT(*) FROM t", json::array(),
                            [&](const PGresult* result, int row) {
                                rows = std::atoll(PQgetvalue(result, row, 0));
                            });
        return rows;
    };
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(pool.openConnections(), 1u);
    EXPECT_EQ(pool.acquire()->run("INSERT INTO t (x) VALUES ('after')", json::array()).rowsAffected,
              1);
    EXPECT_EQ(count(), 1);
}

}  // namespace
}  // namespace velmora::testing
