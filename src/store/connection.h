#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "store/statement.h"
#include "store/statement_cache.h"
#include "store/statement_faults.h"

struct sqlite3;

namespace velmora::store {

// What a run of a query wrote: rows written by its statements and the connection's last
// inserted row id afterwards.
struct RunTotals {
    std::int64_t rowsAffected = 0;
    std::int64_t lastInsertId = 0;
};

// One open SQLite connection with the settings every pooled connection has (extended result
// codes, 5 s busy time-out, foreign keys on) and its statement cache.
class Connection {
  public:
    using Clock = std::chrono::steady_clock;
    using RowSink = std::function<void(Statement&)>;

    static constexpr int kBusyTimeoutMs = 5000;

    // Opens an existing database file for reading and writing; throws StoreError.
    static std::unique_ptr<Connection> open(const std::filesystem::path& path);
    // Opens an existing database file for reading only (a copy being checked): nothing is
    // written to it.
    static std::unique_ptr<Connection> openReadOnly(const std::filesystem::path& path);
    // Creates a new database file in write-ahead-log mode, for its owner alone (0600, and so
    // its log and shared-memory files); nothing stays open.
    static void create(const std::filesystem::path& path);

    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* handle() const { return db_; }
    Clock::time_point openedAt() const { return openedAt_; }
    const StatementCache& cache() const { return cache_; }

    // Runs the statements of `query` in order, each to completion, with `values` bound to their
    // placeholders; every result row is passed to `sink` when one is given. Statements stay in
    // the cache for the next run of the same text. Throws StoreError.
    RunTotals run(const std::string& query, const nlohmann::json& values,
                  const RowSink& sink = nullptr);

    // Runs a script without parameters and without caching it (pragmas, migrations).
    void runScript(std::string_view sql);
    // A statement outside the cache, for the few places that bind typed values themselves.
    std::unique_ptr<Statement> prepare(std::string_view sql);

    // True when the connection still answers a trivial query.
    bool ping();
    // Nothing ends a connection to a file from outside it.
    bool intact() const { return true; }
    bool inTransaction() const;
    // Undoes a transaction a failed (or unbalanced) query left open.
    void rollbackOpenTransaction();

  private:
    Connection(sqlite3* db);

    // run(), with the statements offered to `faults` first when a test installed them.
    RunTotals runStatements(const std::string& query, const nlohmann::json& values,
                            const RowSink& sink, StatementFaults* faults);

    sqlite3* db_;
    Clock::time_point openedAt_;
    StatementCache cache_;
};

}  // namespace velmora::store
