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
#include "store/pg_statement_cache.h"

namespace velmora::store {

struct PgResultDeleter {
    void operator()(PGresult* result) const { PQclear(result); }
};
using PgResult = std::unique_ptr<PGresult, PgResultDeleter>;

// One open PostgreSQL connection with the settings every pooled connection has (UTF-8, a 5 s
// lock time-out like SQLite's busy time-out, server notices kept off standard error) and its
// cache of server-side prepared statements.
class PgConnection {
  public:
    using Clock = std::chrono::steady_clock;
    using RowSink = std::function<void(const PGresult* result, int row)>;

    // Connects with a libpq connection string or URL; throws StoreError.
    static std::unique_ptr<PgConnection> open(const std::string& conninfo);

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

    // True when the connection still answers; false once the server has gone away.
    bool ping();
    // True inside a transaction block, and for a broken connection: either way it must not go
    // back to the pool as it is.
    bool inTransaction() const;
    void rollbackOpenTransaction();

  private:
    explicit PgConnection(PGconn* connection);

    // Checks a result; throws the database's failure unless it is one of the good statuses.
    PgResult checked(PGresult* result) const;
    void prepare(PgPreparedStatement& statement);
    // The id the connection's last INSERT drew from a sequence, when there is one.
    std::optional<std::int64_t> lastSequenceValue();
    void deallocatePending();
    // Breaks the connection after a statement has run, for a test's lost answer; throws the
    // failure a caller then sees.
    void loseConnection();

    PGconn* connection_;
    Clock::time_point openedAt_;
    PgStatementCache cache_;
    std::uint64_t preparedCount_ = 0;
    std::vector<std::string> pendingDeallocation_;
    std::int64_t lastInsertId_ = 0;
};

}  // namespace velmora::store
