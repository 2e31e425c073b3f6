#pragma once

#include <vector>

#include "store/connection.h"
#include "store/migration_ledger.h"
#include "store/store.h"

namespace velmora::store {

// Brings a database up to the newest schema: checks the ledger of applied migrations against the
// list (half-applied, missing and modified migrations stop it), then applies each missing one in
// its own transaction together with its ledger row.
class MigrationRunner {
  public:
    // The ledger's name; it never changes, since applied versions are found only under it.
    static constexpr char kLedgerTable[] = "_velmora_migrari";

    explicit MigrationRunner(Connection& connection) : connection_(connection) {}

    // Throws StoreError with the message the load answers. `beforeChanging`, when given, runs
    // once before the first pending migration of a database that already has some (never for a
    // new one), with its schema version; what it throws stops the load with nothing migrated.
    void run(const std::vector<Migration>& migrations,
             const BeforeMigrating& beforeChanging = nullptr);

  private:
    void apply(const Migration& migration);

    Connection& connection_;
};

}  // namespace velmora::store
