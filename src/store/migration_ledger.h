#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "store/store.h"
#include "store/store_error.h"

namespace velmora::store {

// What both engines' migration runners share once each has read its ledger: the checks, their
// messages and the order in which missing versions are applied.

// The ledger's applied versions, ascending, with each script's SHA-384 checksum.
using AppliedMigrations = std::map<std::int64_t, std::vector<unsigned char>>;

// Stops at the ledger's lowest version whose script failed part-way (its row says no success).
void refuseHalfApplied(std::optional<std::int64_t> halfApplied);

// Called with the schema version before an existing database is migrated.
using BeforeMigrating = std::function<void(std::int64_t schemaVersion)>;

// The schema version of a database that has migrations applied and some pending; nullopt for a
// new database or one that is up to date.
std::optional<std::int64_t> versionBeforeChanges(const AppliedMigrations& applied,
                                                 const std::vector<Migration>& migrations);

// Stops at an applied version the list no longer has and at an applied script that changed;
// applies each missing version in list order through `apply`. Throws StoreError with the
// message the load answers.
void bringLedgerUpToDate(const AppliedMigrations& applied, const std::vector<Migration>& migrations,
                         const std::function<void(const Migration&)>& apply);

// The failure of a migration's own script, as the load answers it.
StoreError migrationFailed(std::int64_t version, const StoreError& error);

// Runs one step of the ledger's own bookkeeping; its database failure becomes the runner's
// "while executing migrations: " message.
template <typename Step>
auto ledgerStep(Step&& step) {
    try {
        return step();
    } catch (const StoreError& error) {
        throw StoreError(std::string("while executing migrations: ") + error.what());
    }
}

}  // namespace velmora::store
