/*
 * Serves queries and migrations on a SQLite file through pooled connections, while a shared lock
 * on the file's use keeps a restore from replacing it. Opening takes the lock, creates the file if
 * needed and tries one connection; closing undoes this with the lock released last.
 */
#include "store/sqlite_database.h"

#include <mutex>

#include "store/backup_copy.h"
#include "store/migration_runner.h"
#include "store/select_rows.h"

namespace velmora::store {

namespace {

// Makes "create the file when nothing is there" one step for concurrent loads, so none opens a
// file that another is still switching to write-ahead-log mode.
std::mutex creationLock;

}  // namespace

std::unique_ptr<SqliteDatabase> SqliteDatabase::open(const std::filesystem::path& path,
                                                     const PoolOptions& options) {
    // Taken before the file is looked for, then moved into the object, so no restore can swap the
    // file in between. It is shared, so several holders can coexist, but it cannot be had while a
    // restore holds it alone.
    std::optional<FileLock> inUse =
        FileLock::tryTake(databaseUseLockFile(path), FileLock::Mode::shared);
    if (!inUse) {
        throw StoreError("the database is being restored from a copy; try again in a moment");
    }
    {
        std::lock_guard creation(creationLock);
        std::error_code ignored;
        if (!std::filesystem::exists(std::filesystem::symlink_status(path, ignored))) {
            Connection::create(path);
        }
    }
    std::unique_ptr<SqliteDatabase> database(new SqliteDatabase(path, options, std::move(*inUse)));
    database->pool_.acquire();  // a file that cannot be opened fails here
    return database;
}

void SqliteDatabase::migrate(const std::vector<Migration>& migrations) {
    Pool::Lease connection = pool_.acquire();
    MigrationRunner(*connection).run(migrations, [&](std::int64_t schemaVersion) {
        const BackupFolder folder(path_.parent_path());
        folder.copyBeforeMigrating([&] {
            // The copy is read through the same leased connection the migration runs on.
            writeVerifiedCopy(
                *connection, folder,
                {localTimestamp(), schemaVersion, VELMORA_VERSION, BackupKind::beforeMigration});
        });
    });
}

void SqliteDatabase::close() {
    // The order matters: a restore needs the lock alone, so giving it up before the pool is closed
    // could let the file be replaced under open connections.
    dailyCopies_.reset();
    pool_.close();
    inUse_.reset();
}

void SqliteDatabase::startDailyCopies(std::chrono::milliseconds firstDelay) {
    dailyCopies_ = std::make_unique<DailyBackup>(BackupFolder(path_.parent_path()),
                                                 DailyBackup::sqliteCopy(path_), firstDelay);
}

RunTotals SqliteDatabase::execute(const std::string& query, const nlohmann::json& values) {
    Pool::Lease connection = pool_.acquire();
    return connection->run(query, values);
}

Rows SqliteDatabase::select(const std::string& query, const nlohmann::json& values) {
    // The lease lasts until the answer is complete; Rows holds its own values and layouts, so it
    // can outlive the connection.
    Pool::Lease connection = pool_.acquire();
    return selectRows(*connection, query, values);
}

}  // namespace velmora::store
