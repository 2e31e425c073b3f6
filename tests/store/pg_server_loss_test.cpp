// A server that vanishes or freezes must not hold a terminal: every wait on it is bounded, and
// the end of the program does not wait for it at all. Each test runs its own cluster, which it
// freezes or stops without disturbing the shared test server.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdio>
#include <future>
#include <optional>
#include <thread>

#include "pg_private_cluster.h"
#include "store/pg_connection.h"
#include "store/store.h"
#include "store/store_test_support.h"
#include "support/pg_test_database.h"

namespace velmora::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// Only a guard against a command that never returns: the bound itself is the server wait's.
constexpr auto kHangGuard = 20s;

enum class Transport { socket, tcp };

class PgServerLoss : public ::testing::TestWithParam<Transport> {
  protected:
    void SetUp() override {
        if (!PgTestDatabase::serverAvailable()) {
            GTEST_SKIP() << PgTestDatabase::kNoServer;
        }
        cluster_.emplace();
        db_ = GetParam() == Transport::tcp ? cluster_->tcpConninfo() : cluster_->socketConninfo();
    }

    // The command's answer, or a failure of the test (after thawing the server, so that the
    // command can end) when it is still waiting at the guard.
    CommandResult outcome(std::future<CommandResult>& command) {
        if (command.wait_for(kHangGuard) != std::future_status::ready) {
            cluster_->thaw();
            ADD_FAILURE() << "the command still waits after " << kHangGuard.count() << " s";
        }
        return command.get();
    }

    std::optional<PgPrivateCluster> cluster_;
    std::string db_;
};

std::string transportName(const ::testing::TestParamInfo<Transport>& info) {
    return info.param == Transport::tcp ? "TcpLoopback" : "UnixSocket";
}

TEST_P(PgServerLoss, AFrozenServerFailsTheCommandAndTheEndOfTheProgramWaitsForNothing) {
    store::Store store;
    answer(store.load(db_));
    EXPECT_EQ(selectAll(store, "SELECT 1 AS x", db_), json::parse(R"([{"x":1}])"));

    cluster_->freeze();
    const auto started = std::chrono::steady_clock::now();
    auto command = std::async(std::launch::async,
                              [&] { return store.select(db_, "SELECT 2 AS x", json::array()); });
    const std::string lost = failure(outcome(command));
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - started);
    EXPECT_TRUE(lost.starts_with(
        "error returned from database: (code: 08006) the server stopped answering (nothing "
        "from it for "))
        << lost;
    std::printf("[ measured ] a frozen server over %s noticed after %lld ms\n",
                transportName({GetParam(), 0}).c_str(), static_cast<long long>(waited.count()));
    RecordProperty("noticed_after_ms", std::to_string(waited.count()));

    // The window closes: a command waiting on the frozen server gives up at once, a later one
    // does not wait, and the store closes.
    auto waiting = std::async(std::launch::async,
                              [&] { return store.select(db_, "SELECT 3 AS x", json::array()); });
    store.stopWaiting();
    EXPECT_EQ(failure(outcome(waiting)),
              "error returned from database: (code: 08006) the terminal stopped waiting for the "
              "server as it closes");
    EXPECT_EQ(failure(store.execute(db_, "SELECT 4", json::array())),
              "error returned from database: (code: 08006) the terminal stopped waiting for the "
              "server as it closes");
    auto closing = std::async(std::launch::async, [&] { return store.close(std::nullopt); });
    EXPECT_TRUE(outcome(closing).ok());
}

TEST_P(PgServerLoss, AStoppedServerFailsTheCommandAndTheStoreStillCloses) {
    store::Store store;
    answer(store.load(db_));
    EXPECT_EQ(selectAll(store, "SELECT 1 AS x", db_), json::parse(R"([{"x":1}])"));

    cluster_->stop();
    auto command = std::async(std::launch::async,
                              [&] { return store.select(db_, "SELECT 2 AS x", json::array()); });
    const std::string lost = failure(outcome(command));
    EXPECT_TRUE(
        lost.starts_with("error returned from database: (code: 08001) connection to "
                         "server "))
        << lost;
    auto closing = std::async(std::launch::async, [&] { return store.close(std::nullopt); });
    EXPECT_TRUE(outcome(closing).ok());
}

// Nothing tests a connection in steady use before a command goes out on it, so a write can reach
// a server that has just frozen: it may still run it once it wakes, and the command says that it
// may have taken effect.
TEST(PgFrozenServer, AWriteSentToAServerThatFrozeMayHaveTakenEffect) {
    if (!PgTestDatabase::serverAvailable()) {
        GTEST_SKIP() << PgTestDatabase::kNoServer;
    }
    PgPrivateCluster cluster;
    const std::string db = cluster.socketConninfo();
    store::Store store;
    answer(store.load(db));
    executeRaw(store, "CREATE TABLE t (x TEXT)", db);
    const std::string insert = "INSERT INTO t (x) VALUES ($1)";
    answer(store.execute(db, insert, json::array({"prepared"})));

    cluster.freeze();
    auto command = std::async(std::launch::async,
                              [&] { return store.execute(db, insert, json::array({"sent"})); });
    if (command.wait_for(kHangGuard) != std::future_status::ready) {
        cluster.thaw();
        FAIL() << "the command still waits after " << kHangGuard.count() << " s";
    }
    const CommandResult lost = command.get();
    EXPECT_TRUE(failure(lost).starts_with(
        "error returned from database: (code: 08006) the server stopped answering"));
    EXPECT_EQ(lost.kind(), FailureKind::outcomeUnknown);

    cluster.thaw();
    json written;
    for (int i = 0; i < 500 && written != json::parse(R"([{"n":2}])"); ++i) {
        std::this_thread::sleep_for(10ms);  // the server catches up on its own
        written = selectAll(store, "SELECT COUNT(*) AS n FROM t", db);
    }
    EXPECT_EQ(written, json::parse(R"([{"n":2}])"));
}

INSTANTIATE_TEST_SUITE_P(Transports, PgServerLoss,
                         ::testing::Values(Transport::socket, Transport::tcp), transportName);

int socketOption(int socket, int level, int name) {
    int value = -1;
    socklen_t length = sizeof value;
    EXPECT_EQ(getsockopt(socket, level, name, &value, &length), 0);
    return value;
}

// A machine that vanishes takes no TCP connection down with it: keepalives and a user time-out
// on every connection notice within seconds. The connection string's own settings win.
TEST(PgSessionBounds, ConnectionsCarryKeepalivesAndTimeOutsUnlessTheStringSetsThem) {
    if (!PgTestDatabase::serverAvailable()) {
        GTEST_SKIP() << PgTestDatabase::kNoServer;
    }
    PgPrivateCluster cluster;
    struct Case {
        std::string settings;
        int idle, interval, count, userTimeout;
        const char* statementTimeout;
    };
    const Case cases[] = {
        {"", 4, 2, 2, 8000, "30s"},
        {" keepalives_idle=9 keepalives_count=5 tcp_user_timeout=1500 options='-c "
         "statement_timeout=7s'",
         9, 2, 5, 1500, "7s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        auto connection = store::PgConnection::open(cluster.tcpConninfo() + c.settings);
        const int socket = connection->socket();
        EXPECT_EQ(socketOption(socket, SOL_SOCKET, SO_KEEPALIVE), 1);
        EXPECT_EQ(socketOption(socket, IPPROTO_TCP, TCP_KEEPIDLE), c.idle);
        EXPECT_EQ(socketOption(socket, IPPROTO_TCP, TCP_KEEPINTVL), c.interval);
        EXPECT_EQ(socketOption(socket, IPPROTO_TCP, TCP_KEEPCNT), c.count);
        EXPECT_EQ(socketOption(socket, IPPROTO_TCP, TCP_USER_TIMEOUT), c.userTimeout);
        store::PgResult shown = connection->query("SHOW statement_timeout", {});
        EXPECT_STREQ(PQgetvalue(shown.get(), 0, 0), c.statementTimeout);
    }
}

}  // namespace
}  // namespace velmora::testing
