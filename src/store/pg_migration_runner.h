#pragma once

#include <vector>

#include "store/migration_ledger.h"
#include "store/pg_connection.h"
#include "store/store.h"

namespace velmora::store {

// The migration runner of a PostgreSQL database: the same ledger, checks and messages as the
// SQLite runner. Terminals that start together take turns through a session-level advisory lock,
// so the first migrates and the others find every version applied.
class PgMigrationRunner {
  public:
    // The advisory lock's key, the same for every Velmora terminal ("Velmora" in ASCII).
    static constexpr long long kAdvisoryLockKey = 0x56656c6d6f7261;

    explicit PgMigrationRunner(PgConnection& connection) : connection_(connection) {}

    // Throws StoreError with the message the load answers. `beforeChanging` as for
    // MigrationRunner::run, called under the advisory lock: one terminal copies, then migrates.
    void run(const std::vector<Migration>& migrations,
             const BeforeMigrating& beforeChanging = nullptr);

  private:
    void runLocked(const std::vector<Migration>& migrations, const BeforeMigrating& beforeChanging);
    void apply(const Migration& migration);

    PgConnection& connection_;
};

}  // namespace velmora::store
