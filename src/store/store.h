#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "store/command_result.h"
#include "store/migrari_embedded.h"
#include "store/pool_options.h"
#include "store/restore_outcome.h"

namespace velmora::store {

// One forward migration: version, description and its SQL script exactly as compiled in.
struct Migration {
    std::int64_t version;
    std::string description;
    std::string sql;
};

// The migrations of velmora.db, in the order they are applied.
std::vector<Migration> velmoraMigrations();
// The application's versions and descriptions, each with its script from `scripts` (one engine's
// embedded files); throws std::logic_error when a script was not compiled in.
std::vector<Migration> migrationsFromScripts(const std::vector<EmbeddedSql>& scripts);

// The host side of the database: the registry of loaded databases (one connection pool each),
// the pending migration lists, and the four database commands. Thread-safe.
class Store {
  public:
    Store();
    ~Store();  // closes every pool
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Migrations to run at the first load of `db` in this run; nothing is opened.
    void registerMigrations(const std::string& db, std::vector<Migration> migrations);

    // `db`, loaded from now on, takes a daily copy (DailyBackup), the first try `firstDelay`
    // after its load: the program's own database, not another one a command names.
    void enableDailyCopies(const std::string& db, std::chrono::milliseconds firstDelay);

    // Limits for the pools opened by later loads (tests shorten the waits).
    void setPoolOptions(const PoolOptions& options);

    CommandResult load(const std::string& db);
    CommandResult execute(const std::string& db, const std::string& query,
                          const nlohmann::json& values);
    CommandResult select(const std::string& db, const std::string& query,
                         const nlohmann::json& values);
    CommandResult close(const std::optional<std::string>& db);

    // Puts a copy in place of the SQLite database `db` (restoreSqlite) and loads it again, which
    // migrates it forward; the database, loaded here or not, is closed meanwhile. Throws
    // StoreError: a PostgreSQL database is restored with pg_restore, never from here.
    RestoreOutcome restore(const std::string& db, const std::filesystem::path& copy);

    // Every command waiting on a database server gives up at once with a failure, and every
    // later one fails without waiting: for the end of the program, so that a server that
    // stopped answering cannot hold it. SQLite files are not affected.
    void stopWaiting();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace velmora::store
