#pragma once

#include <vector>

#include "store/connection.h"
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

    // Throws StoreError with the message the load answers.
    void run(const std::vector<Migration>& migrations);

  private:
    void apply(const Migration& migration);

    Connection& connection_;
};

}  // namespace velmora::store
