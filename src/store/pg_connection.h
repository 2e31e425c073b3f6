#pragma once

#include <libpq-fe.h>

#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "store/connection.h"
#include "store/pg_server_wait.h"
#include "store/pg_statement_cache.h"
#include "store/stop_signal.h"

namespace velmora::store {

struct PgResultDeleter {
    void operator()(PGresult* result) const { PQclear(result); }
};
using PgResult = std::unique_ptr<PGresult, PgResultDeleter>;

// Where a pool's connections go: the connection string, and the signal that ends their waits
// when the program closes (none: they wait within their own bounds only).
struct PgAddress {
    std::string conninfo;
    std::shared_ptr<const StopSignal> stop;
};

// One open PostgreSQL connection with the settings every pooled connection has (UTF-8, a 5 s
// lock time-out like SQLite's busy time-out, a statement time-out far above any statement of
// the day, the terminal's time zone, server notices kept off standard error) and its cache of
// server-side prepared statements. Every wait on the server is bounded (PgServerWait).
class PgConnection {
  public:
    using Clock = std::chrono::steady_clock;
    using RowSink = std::function<void(const PGresult* result, int row)>;

    // The statement time-out a session gets unless its connection string sets one, and how
    // much longer the terminal waits for the server's own cancellation before it gives up.
    static constexpr std::chrono::milliseconds kStatementTimeout{30000};
    static constexpr std::chrono::milliseconds kAnswerGrace{5000};

    // Connects with a libpq connection string or URL; throws StoreError.
    static std::unique_ptr<PgConnection> open(const PgAddress& address);
    static std::unique_ptr<PgConnection> open(const std::string& conninfo) {
        return open(PgAddress{conninfo, nullptr});
    }

    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    Clock::time_point openedAt() const { return openedAt_; }
    const PgStatementCache& cache() const { return cache_; }

    // Runs the statements of `query` in order, each in its own round trip with `values` bound to
    // its placeholders; every result row goes to `sink` when one is given. Throws StoreError.
    RunTotals run(const std::string& query, const nlohmann::json& values,
                  const RowSink& sink = nullptr);

    // Runs a script without parameters and without preparing it (settings, migrations).
    void runScript(const std::string& sql);
    // One statement with text parameters (nullopt is NULL); throws StoreError.
    PgResult query(const std::string& sql, const std::vector<std::optional<std::string>>& params);

    // The session's statement time-out (0: none), and a new one; the terminal's own wait for
    // an answer follows it.
    std::chrono::milliseconds statementTimeout() const { return statementTimeout_; }
    void setStatementTimeout(std::chrono::milliseconds timeout);

    // True when the connection still answers; false once it has been closed. Throws StoreError
    // when the server stopped answering: trying another connection to it would wait as long.
    // One round trip.
    bool ping();
    // False when the connection is known to be broken, or when anything came in on it while it
    // sat idle: a server that ends a session (a restart, an administrator, a time-out) says so
    // and closes it, and a healthy idle session hears nothing. No round trip.
    bool intact() const;
    // True inside a transaction block, and for a broken connection: either way it must not go
    // back to the pool as it is.
    bool inTransaction() const;
    void rollbackOpenTransaction();

    // The connection's socket, for checks of its options.
    int socket() const { return PQsocket(connection_); }

  private:
    PgConnection(PGconn* connection, PgServerWait wait);

    // What every session is set to, unless the connection string said otherwise.
    void startSession();
    void setTimeZone();
    // The answer to what `sent` (a PQsend… call's status) sent: the last result, as PQexec
    // gives it, or null when nothing could be sent (the connection says why).
    PgResult exchange(int sent);
    // Checks a result; throws the database's failure unless it is one of the good statuses.
    PgResult checked(PgResult result) const;
    // run(), telling through `running` whether a statement has been sent to run yet.
    RunTotals runStatements(const std::string& query, const nlohmann::json& values,
                            const RowSink& sink, bool& running);
    void prepare(PgPreparedStatement& statement);
    // Whether `statement` is an INSERT every row of which draws from a sequence, so that
    // lastval() returned with each row is defined and, with the last row, what the session's
    // lastval() is afterwards. Asks the server about the table once per prepared statement.
    bool drawsOnEveryRow(const std::string& statement);
    // The id the connection's last INSERT drew from a sequence, when there is one: asked with a
    // statement of its own, for the INSERTs that cannot return it.
    std::optional<std::int64_t> lastSequenceValue();
    void deallocatePending();
    // Breaks the connection after a statement has run, for a test's lost answer; throws the
    // failure a caller then sees.
    void loseConnection();

    PGconn* connection_;
    PgServerWait wait_;
    std::chrono::milliseconds statementTimeout_{0};
    // A wait given up half-way leaves an answer on its way: the connection is done for.
    bool abandoned_ = false;
    Clock::time_point openedAt_;
    PgStatementCache cache_;
    std::uint64_t preparedCount_ = 0;
    std::vector<std::string> pendingDeallocation_;
    std::int64_t lastInsertId_ = 0;
};

}  // namespace velmora::store
