/*
 * Brings a PostgreSQL database's schema up to date while holding a session advisory lock. run
 * takes the lock, and runLocked does the work: it creates the ledger table, refuses a half-applied
 * version, reads what is applied, calls the caller's hook and then passes apply to
 * bringLedgerUpToDate. apply commits a migration's script and its ledger row in one transaction,
 * so neither is kept without the other. All steps share one connection, which also carries the
 * lock and the time-outs, so their order matters.
 */
#include "store/pg_migration_runner.h"

#include <chrono>
#include <optional>
#include <string>

#include "store/migration_ledger.h"
#include "store/migration_runner.h"
#include "store/pg_value_rules.h"
#include "store/sha384.h"
#include "store/store_error.h"

namespace velmora::store {

namespace {

const std::string kLedger = MigrationRunner::kLedgerTable;

std::string version(std::int64_t number) {
    return std::to_string(number);
}

// Writes bytes in PostgreSQL's hex form for BYTEA: the bytes 0x0a and 0xff give \x0aff.
std::string hex(const std::vector<unsigned char>& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string text = "\\x";
    for (unsigned char byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 0x0f];
    }
    return text;
}

std::int64_t integerAt(const PGresult* result, int row, int column) {
    return pgColumnValue(result, row, column).get<std::int64_t>();
}

}  // namespace

void PgMigrationRunner::run(const std::vector<Migration>& migrations,
                            const BeforeMigrating& beforeChanging) {
    // Waiting for another terminal's migrations is not a lock conflict to give up on after the
    // usual 5 s; a minute covers any migration of this schema. Neither that wait nor a
    // migration on a large database is held to the time-out of the day's statements.
    const std::chrono::milliseconds usualTimeout = connection_.statementTimeout();
    ledgerStep([&] {
        // The statement time-out is lifted before the lock is asked for, or it could cut that wait
        // short.
        connection_.setStatementTimeout(std::chrono::milliseconds(0));
        // The lock belongs to the session, not to a transaction, so it outlasts each COMMIT and
        // ROLLBACK in apply and has to be released explicitly.
        connection_.runScript("SET lock_timeout = '60s'; SELECT pg_advisory_lock(" +
                              std::to_string(kAdvisoryLockKey) + "); SET lock_timeout = '5s'");
    });
    try {
        runLocked(migrations, beforeChanging);
    } catch (const StoreError&) {
        // The migration's own failure is the message; a connection too broken to unlock has
        // lost its session, and the lock with it.
        connection_.rollbackOpenTransaction();
        // The rollback has to come before this: inside a failed transaction the server refuses
        // further commands, the unlock among them.
        try {
            connection_.query("SELECT pg_advisory_unlock(" + std::to_string(kAdvisoryLockKey) + ")",
                              {});
            connection_.setStatementTimeout(usualTimeout);
        } catch (const StoreError&) {
        }
        // The inner handler has ended by now, so this rethrows the error from runLocked and not
        // one from the unlock.
        throw;
    }
    // This stands outside the try, so a failed unlock does not enter the handler above and is not
    // attempted twice.
    ledgerStep([&] {
        connection_.query("SELECT pg_advisory_unlock(" + std::to_string(kAdvisoryLockKey) + ")",
                          {});
        connection_.setStatementTimeout(usualTimeout);
    });
}

void PgMigrationRunner::runLocked(const std::vector<Migration>& migrations,
                                  const BeforeMigrating& beforeChanging) {
    // IF NOT EXISTS alone is not enough when terminals start together, as two sessions creating
    // the same table at once can still collide in PostgreSQL. The advisory lock keeps them apart.
    ledgerStep([&] {
        connection_.runScript("CREATE TABLE IF NOT EXISTS " + kLedger +
                              " (\n"
                              "    version BIGINT PRIMARY KEY,\n"
                              "    description TEXT NOT NULL,\n"
                              "    installed_on TIMESTAMPTZ NOT NULL DEFAULT CURRENT_TIMESTAMP,\n"
                              "    success BOOLEAN NOT NULL,\n"
                              "    checksum BYTEA NOT NULL,\n"
                              "    execution_time BIGINT NOT NULL\n"
                              ")");
    });

    // Finds the lowest version marked as not successful, or nullopt when there is none. apply
    // inserts only TRUE, so it does not produce such a row itself.
    std::optional<std::int64_t> halfApplied = ledgerStep([&]() -> std::optional<std::int64_t> {
        PgResult result = connection_.query(
            "SELECT version FROM " + kLedger + " WHERE success = FALSE ORDER BY version LIMIT 1",
            {});
        if (PQntuples(result.get()) == 0) {
            return std::nullopt;
        }
        return integerAt(result.get(), 0, 0);
    });
    refuseHalfApplied(halfApplied);

    auto applied = ledgerStep([&] {
        AppliedMigrations rows;
        PgResult result =
            connection_.query("SELECT version, checksum FROM " + kLedger + " ORDER BY version", {});
        for (int row = 0; row < PQntuples(result.get()); ++row) {
            rows[integerAt(result.get(), row, 0)] = pgByteaBytes(PQgetvalue(result.get(), row, 1));
        }
        return rows;
    });

    // The hook runs before the first migration, but the ledger table already exists by then. It is
    // skipped when it is empty or when there is no version to report.
    if (const std::optional<std::int64_t> current = versionBeforeChanges(applied, migrations);
        current && beforeChanging) {
        beforeChanging(*current);
    }
    bringLedgerUpToDate(applied, migrations,
                        [this](const Migration& migration) { apply(migration); });
}

void PgMigrationRunner::apply(const Migration& migration) {
    // The checksum covers the script's exact text, so even a changed blank or comment gives
    // another value.
    const std::vector<unsigned char> checksum = sha384(migration.sql);
    ledgerStep([&] { connection_.runScript("BEGIN"); });
    const auto started = std::chrono::steady_clock::now();
    try {
        // PostgreSQL can roll back schema changes too, so a script that fails halfway leaves none
        // of its transactional work behind.
        connection_.runScript(migration.sql);
    } catch (const StoreError& error) {
        connection_.rollbackOpenTransaction();
        throw migrationFailed(migration.version, error);
    }
    ledgerStep([&] {
        // The row goes in before COMMIT, in the script's own transaction. Its execution time is -1
        // for now, because the time is taken only after the commit.
        try {
            connection_.query("INSERT INTO " + kLedger +
                                  " (version, description, success, checksum, execution_time)"
                                  " VALUES ($1, $2, TRUE, $3, -1)",
                              {version(migration.version), migration.description, hex(checksum)});
            connection_.runScript("COMMIT");
        } catch (const StoreError&) {
            connection_.rollbackOpenTransaction();
            throw;
        }
    });
    const auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now() - started);
    // Runs after the commit, so if it fails the migration still counts as applied and its row
    // keeps -1. The time is in nanoseconds and includes the commit: 1.5 s is stored as 1500000000.
    ledgerStep([&] {
        connection_.query("UPDATE " + kLedger + " SET execution_time = $1 WHERE version = $2",
                          {std::to_string(elapsed.count()), version(migration.version)});
    });
}

}  // namespace velmora::store
