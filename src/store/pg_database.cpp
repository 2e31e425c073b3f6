/*
 * Runs queries and migrations over a pool of PostgreSQL connections and arranges dump copies of
 * the database. A query or a migration run borrows a connection as a lease, which lasts until the
 * method returns. Dumps don't use the pool: they are given the connection string, and only the
 * schema version in a daily copy's name is read through a pooled connection.
 */
#include "store/pg_database.h"

#include <string>
#include <vector>

#include "store/config_directory.h"
#include "store/migration_runner.h"
#include "store/pg_dump_copy.h"
#include "store/pg_migration_runner.h"
#include "store/pg_value_rules.h"
#include "store/store_error.h"

namespace velmora::store {

std::unique_ptr<PgDatabase> PgDatabase::open(const std::string& conninfo,
                                             const PoolOptions& options,
                                             std::shared_ptr<const StopSignal> stop) {
    std::unique_ptr<PgDatabase> database(
        new PgDatabase(PgAddress{conninfo, std::move(stop)}, options));
    // The lease is a temporary that ends with this statement, so the connection is free again for
    // the first caller.
    database->pool_.acquire();  // a server that cannot be reached fails here
    return database;
}

void PgDatabase::migrate(const std::vector<Migration>& migrations) {
    PgPool::Lease connection = pool_.acquire();
    // The version comes in as an argument, so the callback needs no second lease while this one is
    // held.
    PgMigrationRunner(*connection).run(migrations, [&](std::int64_t schemaVersion) {
        if (!pgDumpInstalled()) {
            return;
        }
        const BackupFolder folder(ensureConfigurationDirectory());
        folder.copyBeforeMigrating([&] {
            writePgDump(conninfo_, folder,
                        {localTimestamp(), schemaVersion, VELMORA_VERSION,
                         BackupKind::beforeMigration, ".dump"});
        });
    });
}

void PgDatabase::close() {
    // The daily job's callback uses this object and its pool, so it goes before the pool closes.
    dailyCopies_.reset();
    pool_.close();
}

void PgDatabase::startDailyCopies(std::chrono::milliseconds firstDelay) {
    if (!pgDumpInstalled()) {
        return;
    }
    dailyCopies_ = std::make_unique<DailyBackup>(
        BackupFolder(ensureConfigurationDirectory()),
        [this](const BackupFolder& folder, const std::function<bool()>& stopped) {
            // The name is built anew for each copy, so it carries the time and schema version of
            // that moment.
            writePgDump(
                conninfo_, folder,
                {localTimestamp(), schemaVersion(), VELMORA_VERSION, BackupKind::daily, ".dump"},
                stopped);
        },
        firstDelay);
}

std::int64_t PgDatabase::schemaVersion() {
    const Rows rows = select(
        std::string("SELECT COALESCE(MAX(version), 0) AS v FROM ") + MigrationRunner::kLedgerTable,
        nlohmann::json::array());
    // COALESCE turns the NULL that MAX gives for an empty ledger into 0.
    return rows.empty() ? 0 : rows.at(0).at("v").get<std::int64_t>();
}

RunTotals PgDatabase::execute(const std::string& query, const nlohmann::json& values) {
    PgPool::Lease connection = pool_.acquire();
    return connection->run(query, values);
}

Rows PgDatabase::select(const std::string& query, const nlohmann::json& values) {
    PgPool::Lease connection = pool_.acquire();
    Rows rows;
    // The layout is worked out once per statement's result, at its first row; the server's
    // round trip for each statement costs far more than that.
    std::shared_ptr<const RowLayout> layout;
    connection->run(query, values, [&](const PGresult* result, int row) {
        // Row numbers restart at 0 with each statement's result, so a query of several statements
        // gets a fresh layout for each, and a result without rows makes none.
        if (row == 0) {
            std::vector<std::string> names;
            names.reserve(static_cast<std::size_t>(PQnfields(result)));
            for (int column = 0; column < PQnfields(result); ++column) {
                names.emplace_back(PQfname(result, column));
            }
            layout = std::make_shared<const RowLayout>(names);
        }
        nlohmann::json* cells = rows.addRow(layout);
        for (std::size_t key = 0; key < layout->size(); ++key) {
            cells[key] = pgColumnValue(result, row, layout->column(key));
        }
    });
    return rows;
}

}  // namespace velmora::store
