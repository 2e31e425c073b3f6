#pragma once

#include <memory>
#include <string>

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

    void migrate(const std::vector<Migration>& migrations) override;
    RunTotals execute(const std::string& query, const nlohmann::json& values) override;
    Rows select(const std::string& query, const nlohmann::json& values) override;
    void close() override { pool_.close(); }

  private:
    PgDatabase(PgAddress address, const PoolOptions& options)
        : pool_(std::move(address), options) {}

    PgPool pool_;
};

}  // namespace velmora::store
