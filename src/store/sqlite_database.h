#pragma once

#include <filesystem>
#include <memory>

#include "store/database.h"
#include "store/pool.h"

namespace velmora::store {

// A SQLite database file in the configuration directory, with its pool.
class SqliteDatabase : public Database {
  public:
    // Creates the file in write-ahead-log mode when nothing is at `path`, then opens one
    // connection to prove the file opens. Throws StoreError.
    static std::unique_ptr<SqliteDatabase> open(const std::filesystem::path& path,
                                                const PoolOptions& options);

    void migrate(const std::vector<Migration>& migrations) override;
    RunTotals execute(const std::string& query, const nlohmann::json& values) override;
    Rows select(const std::string& query, const nlohmann::json& values) override;
    void close() override { pool_.close(); }

  private:
    SqliteDatabase(const std::filesystem::path& path, const PoolOptions& options)
        : pool_(path, options) {}

    Pool pool_;
};

}  // namespace velmora::store
