#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "store/connection_string.h"
#include "store/pg_database.h"
#include "store/store_error.h"
#include "store/store_test_support.h"
#include "support/pg_test_database.h"

namespace velmora::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// The PostgreSQL side's own behaviour, on a new database of the test server.
class PgStore : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!PgTestDatabase::serverAvailable()) {
            GTEST_SKIP() << PgTestDatabase::kNoServer;
        }
        database_.emplace();
    }

    std::optional<PgTestDatabase> database_;
};

TEST(PgLoad, UnreachableServerFailsTheLoadWithoutShowingThePassword) {
    store::Store store;
    const std::string db = "postgresql://casier:parola-secreta@/velmora?host=/nonexistent&port=1";
    const std::string message = failure(store.load(db));
    EXPECT_EQ(message,
              "error returned from database: (code: 08001) connection to server on socket "
              "\"/nonexistent/.s.PGSQL.1\" failed: No such file or directory");
    EXPECT_EQ(failure(store.select(db, "SELECT 1", json::array())),
              "database postgresql://casier:***@/velmora?host=/nonexistent&port=1 not loaded");
    EXPECT_EQ(failure(store.load("host=/nonexistent port=1 password='a b'")),
              "error returned from database: (code: 08001) connection to server on socket "
              "\"/nonexistent/.s.PGSQL.1\" failed: No such file or directory");
}

TEST_F(PgStore, UrlAndKeyValueFormsReachTheSameDatabase) {
    PgTestDatabase& database = *database_;
    store::Store store;
    store.registerMigrations(database.url(), store::migrationsFor(database.url()));
    EXPECT_EQ(answer(store.load(database.url())), database.url());
    EXPECT_EQ(answer(store.load(database.conninfo())), database.conninfo());
    EXPECT_EQ(selectAll(store, "SELECT COUNT(*) AS n FROM mese", database.conninfo()),
              json::parse(R"([{"n":14}])"));
}

// Several terminals starting at once against one new database: one migrates, the others wait on
// the advisory lock and find every version applied.
TEST_F(PgStore, TerminalsStartingTogetherMigrateOnce) {
    PgTestDatabase& database = *database_;
    const std::string db = database.conninfo();
    std::vector<std::unique_ptr<store::Store>> terminals;
    for (int i = 0; i < 4; ++i) {
        terminals.push_back(std::make_unique<store::Store>());
        terminals.back()->registerMigrations(db, store::migrationsFor(db));
    }
    std::vector<std::future<CommandResult>> loads;
    for (auto& terminal : terminals) {
        loads.push_back(std::async(std::launch::async, [&] { return terminal->load(db); }));
    }
    for (auto& load : loads) {
        EXPECT_EQ(answer(load.get()), db);
    }
    EXPECT_EQ(selectAll(*terminals[0],
                        "SELECT (SELECT COUNT(*) FROM _velmora_migrari) AS versiuni, (SELECT "
                        "COUNT(*) FROM categorii) AS categorii",
                        db),
              json::parse(R"([{"versiuni":12,"categorii":7}])"));
}

// A server restart ends every session: a command in flight fails with the server's message, and
// the next command opens a new connection instead of reusing a dead one.
TEST_F(PgStore, CommandsReconnectAfterTheServerEndedTheirSessions) {
    PgTestDatabase& database = *database_;
    const std::string db = database.conninfo();
    store::Store store;
    answer(store.load(db));
    // Returns once the sessions have ended, so that the next command starts after the end.
    const std::string endSessions =
        "SELECT pg_terminate_backend(pid, 10000) FROM pg_stat_activity WHERE datname = '" +
        database.name() + "'";

    auto inFlight = std::async(
        std::launch::async, [&] { return store.select(db, "SELECT pg_sleep(30)", json::array()); });
    bool sleeping = false;
    for (int i = 0; i < 500 && !sleeping; ++i) {
        std::this_thread::sleep_for(10ms);
        sleeping = !selectAll(store,
                              "SELECT pid FROM pg_stat_activity WHERE query = 'SELECT "
                              "pg_sleep(30)' AND state = 'active'",
                              db)
                        .empty();
    }
    ASSERT_TRUE(sleeping);
    PgTestDatabase::administer(endSessions);
    // Whether the server's last word arrives before the socket closes is a matter of timing.
    const std::string lost = failure(inFlight.get());
    EXPECT_TRUE(lost ==
                    "error returned from database: (code: 57P01) terminating connection due to "
                    "administrator command" ||
                lost ==
                    "error returned from database: (code: 08006) server closed the connection "
                    "unexpectedly")
        << lost;

    for (int round = 0; round < 2; ++round) {  // idle connections, ended while in the pool
        EXPECT_EQ(selectAll(store, "SELECT 1 AS x", db), json::parse(R"([{"x":1}])"));
        PgTestDatabase::administer(endSessions);
    }
    EXPECT_EQ(answer(store.execute(db, "CREATE TABLE t (id BIGSERIAL, x TEXT)", json::array())),
              json({0, 0}));
}

TEST_F(PgStore, PoolOpensUpToItsLimitThenTimesOut) {
    PgTestDatabase& database = *database_;
    store::PoolOptions options;
    options.maxConnections = 3;
    options.acquireTimeout = 150ms;
    store::PgPool pool(store::PgAddress{database.conninfo(), nullptr}, options);
    std::vector<store::PgPool::Lease> leases;
    for (int i = 0; i < 3; ++i) {
        leases.push_back(pool.acquire());
    }
    try {
        pool.acquire();
        ADD_FAILURE() << "a fourth connection was handed out";
    } catch (const store::StoreError& error) {
        EXPECT_STREQ(error.what(), "pool timed out while waiting for an open connection");
    }
    leases.pop_back();
    EXPECT_TRUE(pool.acquire()->ping());
    EXPECT_EQ(pool.openConnections(), 3u);
}

// lastval() on a session that never drew from a sequence fails; inside the caller's transaction
// that must not abort it.
TEST_F(PgStore, InsertWithoutASequenceKeepsTheTransactionAndTheLastId) {
    PgTestDatabase& database = *database_;
    const std::string db = database.conninfo();
    store::Store store;
    store.registerMigrations(db, store::migrationsFor(db));
    answer(store.load(db));
    store::PoolOptions single;
    single.maxConnections = 1;
    store.setPoolOptions(single);
    answer(store.load(db));
    EXPECT_EQ(answer(store.execute(db,
                                   "BEGIN; INSERT INTO setari (cheie, valoare) VALUES ('a', '1'); "
                                   "INSERT INTO setari (cheie, valoare) VALUES ('b', '2'); COMMIT",
                                   json::array())),
              json({2, 0}));
    EXPECT_EQ(answer(store.execute(db, "INSERT INTO comenzi (masa_id) VALUES (1)", json::array())),
              json({1, 1}));
    EXPECT_EQ(answer(store.execute(db, "INSERT INTO setari (cheie, valoare) VALUES ('c', '3')",
                                   json::array())),
              json({1, 1}));
    EXPECT_EQ(selectAll(store, "SELECT COUNT(*) AS n FROM setari", db),
              json::parse(R"([{"n":3}])"));
}

// An execute answers the session's lastval() after each INSERT that wrote rows, whatever drew it:
// the row's own id, a second sequence of the table, a trigger, a statement before. The steps run
// in order on one session, each answer following from those before it.
TEST_F(PgStore, TheLastInsertIdIsTheSessionsLastValWhateverTheStatementForm) {
    const std::string db = database_->conninfo();
    store::Store store;
    store::PoolOptions single;
    single.maxConnections = 1;
    store.setPoolOptions(single);
    answer(store.load(db));
    executeRaw(store,
               "CREATE TABLE t (id BIGSERIAL PRIMARY KEY, x TEXT UNIQUE); CREATE TABLE u (k TEXT "
               "PRIMARY KEY); CREATE SEQUENCE w_n START 50; CREATE TABLE w (id BIGSERIAL, n BIGINT "
               "DEFAULT nextval('w_n')); CREATE TABLE v (id BIGINT GENERATED ALWAYS AS IDENTITY "
               "(START WITH 500), x TEXT); CREATE TABLE jurnal (id BIGSERIAL, x TEXT); CREATE "
               "SEQUENCE jurnal_log START 900; CREATE FUNCTION jurnal_log() RETURNS trigger "
               "LANGUAGE plpgsql AS $$BEGIN PERFORM nextval('jurnal_log'); RETURN NULL; END$$; "
               "CREATE TRIGGER jurnal_log AFTER INSERT ON jurnal FOR EACH ROW EXECUTE FUNCTION "
               "jurnal_log()",
               db);
    struct Step {
        const char* query;
        json answer;
    };
    const Step steps[] = {
        {"INSERT INTO u (k) VALUES ('a')", {1, 0}},  // nothing drawn yet in this session
        {"INSERT INTO t (x) VALUES ('a')", {1, 1}},
        {"INSERT INTO u (k) VALUES ('b')", {1, 1}},
        {"INSERT INTO t (x) SELECT 'r' || n FROM generate_series(1, 3) AS n", {3, 4}},
        {"INSERT INTO t (id, x) VALUES (100, 'given')", {1, 4}},
        {"INSERT INTO t (x) SELECT 'none' WHERE false", {0, 4}},
        {"BEGIN; INSERT INTO t (x) VALUES ('in'); INSERT INTO u (k) VALUES ('c'); COMMIT", {2, 5}},
        {"INSERT INTO w DEFAULT VALUES", {1, 50}},  // the second default draws last
        {"INSERT INTO v (x) VALUES ('identity')", {1, 500}},
        {"INSERT INTO jurnal (x) VALUES ('j')", {1, 900}},  // drawn by the trigger
        {"INSERT INTO t (x) VALUES ('a') ON CONFLICT (x) DO NOTHING", {0, 900}},  // drew 6
        {"INSERT INTO t (x) VALUES ('b'), ('a') ON CONFLICT (x) DO NOTHING", {1, 8}},
        {"SELECT nextval('w_n'); INSERT INTO u (k) VALUES ('d')", {1, 51}},
        {"INSERT INTO t (x) VALUES ('c') -- the last word", {1, 9}},
        {"INSERT INTO public.\"t\" (\"x\") VALUES ('q')", {1, 10}},
        {"WITH s AS (SELECT 'cte' AS x) INSERT INTO t (x) SELECT x FROM s", {1, 11}},
        {"INSERT INTO t VALUES (DEFAULT, 'by position')", {1, 12}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.query);
        EXPECT_EQ(answer(store.execute(db, step.query, json::array())), step.answer);
    }
    // A select of an INSERT answers the rows the statement returns, none unless it says which.
    EXPECT_EQ(selectAll(store, "INSERT INTO t (x) VALUES ('selected')", db), json::array());
    EXPECT_EQ(selectAll(store, "INSERT INTO t (x) VALUES ('returned') RETURNING x", db),
              json::parse(R"([{"x":"returned"}])"));
    EXPECT_EQ(answer(store.execute(db, "UPDATE u SET k = k WHERE false", json::array())),
              json({0, 14}));
}

}  // namespace
}  // namespace velmora::testing
