#pragma once

#include <filesystem>
#include <memory>

#include "store/daily_backup.h"
#include "store/database.h"
#include "store/file_lock.h"
#include "store/pool.h"

namespace velmora::store {

// A SQLite database file in the configuration directory, with its pool.
class SqliteDatabase : public Database {
  public:
    // Creates the file in write-ahead-log mode when nothing is at `path`, then opens one
    // connection to prove the file opens. Throws StoreError, also while a restore replaces it.
    static std::unique_ptr<SqliteDatabase> open(const std::filesystem::path& path,
                                                const PoolOptions& options);

    // Before migrating a database that has data, writes and verifies a copy of it into the
    // copies folder beside it; a copy that fails stops the migration.
    void migrate(const std::vector<Migration>& migrations) override;
    RunTotals execute(const std::string& query, const nlohmann::json& values) override;
    Rows select(const std::string& query, const nlohmann::json& values) override;
    void close() override;

    void startDailyCopies(std::chrono::milliseconds firstDelay) override;

  private:
    SqliteDatabase(const std::filesystem::path& path, const PoolOptions& options, FileLock inUse)
        : path_(path), inUse_(std::move(inUse)), pool_(path, options) {}

    std::filesystem::path path_;
    std::optional<FileLock> inUse_;  // shared while open; a restore waits for none
    Pool pool_;
    std::unique_ptr<DailyBackup> dailyCopies_;
};

}  // namespace velmora::store
