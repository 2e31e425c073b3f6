/*
 * Compares the ledger of applied migrations with the program's list, and decides what stops the
 * load and what still has to run. It touches no database itself: the caller passes in the rows it
 * has read and a function that applies one migration. A half-applied version is refused first,
 * before the list is compared at all.
 */
#include "store/migration_ledger.h"

#include "store/migration_runner.h"
#include "store/sha384.h"

namespace velmora::store {

namespace {

std::string version(std::int64_t number) {
    return std::to_string(number);
}

}  // namespace

void refuseHalfApplied(std::optional<std::int64_t> halfApplied) {
    if (halfApplied) {
        throw StoreError("migration " + version(*halfApplied) +
                         " is partially applied; fix and remove row from `" +
                         MigrationRunner::kLedgerTable + "` table");
    }
}

std::optional<std::int64_t> versionBeforeChanges(const AppliedMigrations& applied,
                                                 const std::vector<Migration>& migrations) {
    if (applied.empty()) {
        return std::nullopt;
    }
    for (const Migration& migration : migrations) {
        if (applied.find(migration.version) == applied.end()) {
            // The highest applied version, not the one before the gap: with 1 and 3 applied and 2
            // pending, this gives 3.
            return applied.rbegin()->first;
        }
    }
    return std::nullopt;
}

void bringLedgerUpToDate(const AppliedMigrations& applied, const std::vector<Migration>& migrations,
                         const std::function<void(const Migration&)>& apply) {
    for (const auto& [storedVersion, checksum] : applied) {  // ascending: lowest missing first
        bool known = false;
        for (const Migration& migration : migrations) {
            known = known || migration.version == storedVersion;
        }
        if (!known) {
            throw StoreError("migration " + version(storedVersion) +
                             " was previously applied but is missing in the resolved migrations");
        }
    }
    // Checking and applying share this pass, so a changed script stops the load after the missing
    // ones listed before it were applied. The checksum covers the whole text: even an edited
    // comment counts as a change.
    for (const Migration& migration : migrations) {
        auto stored = applied.find(migration.version);
        if (stored == applied.end()) {
            apply(migration);
        } else if (stored->second != sha384(migration.sql)) {
            throw StoreError("migration " + version(migration.version) +
                             " was previously applied but has been modified");
        }
    }
}

StoreError migrationFailed(std::int64_t version, const StoreError& error) {
    return StoreError("while executing migration " + std::to_string(version) + ": " + error.what());
}

}  // namespace velmora::store
