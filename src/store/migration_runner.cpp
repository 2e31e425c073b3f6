/*
 * Migrates a SQLite database in one pass: it creates the ledger table if needed, refuses a
 * half-applied version, reads the applied versions with their checksums, and calls the caller's
 * hook when an existing database has something pending. Then bringLedgerUpToDate checks the list
 * and calls back into apply for each missing version. Bookkeeping errors go through ledgerStep and
 * a script's own errors through migrationFailed, so the message tells which of the two failed.
 */
#include "store/migration_runner.h"

#include <sqlite3.h>

#include <chrono>
#include <optional>
#include <string>

#include "store/migration_ledger.h"
#include "store/sha384.h"
#include "store/store_error.h"

namespace velmora::store {

namespace {

const std::string kLedger = MigrationRunner::kLedgerTable;

}  // namespace

void MigrationRunner::run(const std::vector<Migration>& migrations,
                          const BeforeMigrating& beforeChanging) {
    ledgerStep([&] {
        connection_.runScript("CREATE TABLE IF NOT EXISTS " + kLedger +
                              " (\n"
                              "    version BIGINT PRIMARY KEY,\n"
                              "    description TEXT NOT NULL,\n"
                              "    installed_on TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP,\n"
                              "    success BOOLEAN NOT NULL,\n"
                              "    checksum BLOB NOT NULL,\n"
                              "    execution_time BIGINT NOT NULL\n"
                              ")");
    });

    std::optional<std::int64_t> halfApplied = ledgerStep([&]() -> std::optional<std::int64_t> {
        auto query = connection_.prepare("SELECT version FROM " + kLedger +
                                         " WHERE success = FALSE ORDER BY version LIMIT 1");
        if (!query->step()) {
            return std::nullopt;
        }
        return sqlite3_column_int64(query->handle(), 0);
    });
    refuseHalfApplied(halfApplied);

    auto applied = ledgerStep([&] {
        AppliedMigrations rows;
        auto query =
            connection_.prepare("SELECT version, checksum FROM " + kLedger + " ORDER BY version");
        while (query->step()) {
            sqlite3_stmt* row = query->handle();
            const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(row, 1));
            auto size = static_cast<std::size_t>(sqlite3_column_bytes(row, 1));
            // SQLite's blob pointer lasts only until the next step, so the bytes are copied out
            // here.
            rows[sqlite3_column_int64(row, 0)] = std::vector<unsigned char>(bytes, bytes + size);
        }
        return rows;
    });

    // Comes before any script runs, though the ledger table exists by now. With versions 1 to 3
    // applied and 4 and 5 pending, the hook gets 3.
    if (const std::optional<std::int64_t> current = versionBeforeChanges(applied, migrations);
        current && beforeChanging) {
        beforeChanging(*current);
    }
    bringLedgerUpToDate(applied, migrations,
                        [this](const Migration& migration) { apply(migration); });
}

void MigrationRunner::apply(const Migration& migration) {
    const std::vector<unsigned char> checksum = sha384(migration.sql);
    // The script and its ledger row share this transaction: a crash before COMMIT leaves neither,
    // and the next load applies the migration again. A script must therefore not begin or commit a
    // transaction itself.
    ledgerStep([&] { connection_.runScript("BEGIN"); });
    const auto started = std::chrono::steady_clock::now();
    try {
        connection_.runScript(migration.sql);
    } catch (const StoreError& error) {
        connection_.rollbackOpenTransaction();
        throw migrationFailed(migration.version, error);
    }
    ledgerStep([&] {
        try {
            auto insert =
                connection_.prepare("INSERT INTO " + kLedger +
                                    " (version, description, success, checksum, execution_time)"
                                    " VALUES (?1, ?2, TRUE, ?3, -1)");
            insert->bindInt64(1, migration.version);
            insert->bindText(2, migration.description);
            insert->bindBlob(3, checksum);
            insert->step();
            connection_.runScript("COMMIT");
        } catch (const StoreError&) {
            connection_.rollbackOpenTransaction();
            throw;
        }
    });
    const auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now() - started);
    // The time, in nanoseconds, includes the commit and so can only be written after it. If this
    // update fails, the load fails too, but the migration stays applied with -1 as its time.
    ledgerStep([&] {
        auto record = connection_.prepare("UPDATE " + kLedger +
                                          " SET execution_time = ?1 WHERE version = ?2");
        record->bindInt64(1, elapsed.count());
        record->bindInt64(2, migration.version);
        record->step();
    });
}

}  // namespace velmora::store
