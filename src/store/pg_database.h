#pragma once

#include <memory>
#include <string>

#include "store/daily_backup.h"
#include "store/database.h"
#include "store/pg_connection.h"
#include "store/pool.h"

namespace velmora::store {

using PgPool = BasicPool<PgConnection, PgAddress>;

// A database on a PostgreSQL server, shared by every terminal that loads it, with this
// terminal's pool of connections to it.
class PgDatabase : public Database {
  public:
    // Opens one connection to prove the server answers. Throws StoreError. Once `stop` is
    // thrown, every wait of its connections on the server ends at once.
    static std::unique_ptr<PgDatabase> open(const std::string& conninfo, const PoolOptions& options,
                                            std::shared_ptr<const StopSignal> stop = nullptr);

    // Before migrating a database that has data, and when pg_dump is installed here, writes and
    // verifies a dump of it into this terminal's copies folder; one that fails stops the
    // migration. Without pg_dump the server's own nightly dump is the copy.
    void migrate(const std::vector<Migration>& migrations) override;
    RunTotals execute(const std::string& query, const nlohmann::json& values) override;
    Rows select(const std::string& query, const nlohmann::json& values) override;
    void close() override;
    // With pg_dump installed here, a dump a day into this terminal's copies folder.
    void startDailyCopies(std::chrono::milliseconds firstDelay) override;

  private:
    PgDatabase(PgAddress address, const PoolOptions& options)
        : conninfo_(address.conninfo), pool_(std::move(address), options) {}

    // The ledger's highest version, for a copy's name.
    std::int64_t schemaVersion();

    std::string conninfo_;
    PgPool pool_;
    std::unique_ptr<DailyBackup> dailyCopies_;
};

}  // namespace velmora::store
