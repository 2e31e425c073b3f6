#include "store/restore.h"

#include <sqlite3.h>

#include <array>
#include <cstring>
#include <fstream>
#include <optional>

#include "store/backup_copy.h"
#include "store/backup_folder.h"
#include "store/connection.h"
#include "store/file_lock.h"
#include "store/migration_runner.h"
#include "store/sha384.h"
#include "store/store_error.h"

namespace velmora::store {

namespace {

constexpr char kRefused[] = "the database was not restored: ";

StoreError refused(const std::string& why) {
    return StoreError(kRefused + why);
}

bool isSqliteFile(const std::filesystem::path& file) {
    constexpr char kHeader[] = "SQLite format 3";  // and its NUL: 16 bytes
    std::array<char, sizeof kHeader> start{};
    std::ifstream in(file, std::ios::binary);
    return in.read(start.data(), start.size()) &&
           std::memcmp(start.data(), kHeader, sizeof kHeader) == 0;
}

// The copy as it will be used: whole, and a ledger of this program's migrations, none newer.
std::int64_t checkCandidate(Connection& candidate, const std::vector<Migration>& known) {
    if (integrityCheck(candidate.handle()) != "ok") {
        throw refused("the copy fails the integrity check");
    }
    std::unique_ptr<Statement> ledger;
    try {
        ledger = candidate.prepare(std::string("SELECT version, checksum, success FROM ") +
                                   MigrationRunner::kLedgerTable + " ORDER BY version");
    } catch (const StoreError&) {
        throw refused("the file is not a database of this program");
    }
    std::int64_t schema = 0;
    while (ledger->step()) {
        sqlite3_stmt* row = ledger->handle();
        const std::int64_t version = sqlite3_column_int64(row, 0);
        const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(row, 1));
        const std::vector<unsigned char> checksum(
            bytes, bytes + static_cast<std::size_t>(sqlite3_column_bytes(row, 1)));
        const Migration* match = nullptr;
        for (const Migration& migration : known) {
            match = migration.version == version ? &migration : match;
        }
        if (match == nullptr) {
            throw refused("the copy was made by a newer version of the program (schema " +
                          std::to_string(version) + ")");
        }
        if (sqlite3_column_int(row, 2) == 0 || sha384(match->sql) != checksum) {
            throw refused("the copy's migration " + std::to_string(version) +
                          " is not this program's");
        }
        schema = version;
    }
    if (schema == 0) {
        throw refused("the file is not a database of this program");
    }
    return schema;
}

// The database as it is now, into the copies folder: a verified copy when it can be read whole,
// else its bytes as they are, so that nothing is lost either way.
std::filesystem::path keepAside(const std::filesystem::path& database) {
    const BackupFolder folder(database.parent_path());
    folder.ensure();
    const FileLock copying = FileLock::take(folder.lockFile());
    std::unique_ptr<Connection> current = Connection::open(database);
    try {
        // Everything in the write-ahead log goes into the file, so the log left is empty.
        current->runScript("PRAGMA wal_checkpoint(TRUNCATE)");
        const std::filesystem::path kept =
            writeVerifiedCopy(*current, folder,
                              {localTimestamp(), schemaVersionOf(current->handle()),
                               VELMORA_VERSION, BackupKind::beforeRestore});
        folder.rotate(BackupKind::beforeRestore);
        return kept;
    } catch (const StoreError&) {
        current.reset();
        const std::filesystem::path raw =
            folder.path() / ("velmora_" + fileStamp(localTimestamp()) + "_nesigura.db");
        std::error_code error;
        std::filesystem::copy_file(database, raw, error);
        if (!error && std::filesystem::exists(database.string() + "-wal")) {
            std::filesystem::copy_file(database.string() + "-wal", raw.string() + "-wal", error);
        }
        if (error) {
            throw refused("the current database could not be kept aside: " + error.message());
        }
        return raw;
    }
}

}  // namespace

RestoreOutcome restoreSqlite(const std::filesystem::path& database,
                             const std::filesystem::path& copy,
                             const std::vector<Migration>& known) {
    if (!isSqliteFile(copy)) {
        throw refused(copy.string() + " is not a SQLite database file");
    }
    // Checked where it will be used: a copy of the copy beside the database, for its owner.
    const std::filesystem::path candidate = database.string() + ".restaurare.partial";
    std::error_code error;
    std::filesystem::remove(candidate, error);
    std::filesystem::copy_file(copy, candidate, error);
    if (error) {
        throw refused("cannot read " + copy.string() + ": " + error.message());
    }
    std::filesystem::permissions(
        candidate, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, error);
    RestoreOutcome outcome;
    try {
        {
            std::unique_ptr<Connection> opened = Connection::open(candidate);
            outcome.restoredSchema = checkCandidate(*opened, known);
            // The program's own mode, as a database it created has; the log is emptied into
            // the file and removed when this connection closes.
            opened->runScript("PRAGMA journal_mode = WAL");
        }
        syncToDisk(candidate);
        const std::optional<FileLock> alone =
            FileLock::tryTake(databaseUseLockFile(database), FileLock::Mode::alone);
        if (!alone) {
            throw refused("the database is open in a running program; close it first");
        }
        if (std::filesystem::exists(database)) {
            outcome.keptAside = keepAside(database);
        }
        // The old log is empty now (checkpointed above); left beside the new file, its index
        // would describe the old one.
        std::filesystem::remove(database.string() + "-wal", error);
        std::filesystem::remove(database.string() + "-shm", error);
        std::filesystem::rename(candidate, database, error);
        if (error) {
            throw refused("cannot put the copy in place: " + error.message());
        }
        syncToDisk(database.parent_path());
    } catch (const StoreError& failure) {
        std::filesystem::remove(candidate, error);
        std::filesystem::remove(candidate.string() + "-wal", error);
        std::filesystem::remove(candidate.string() + "-shm", error);
        const std::string message = failure.what();
        throw message.rfind(kRefused, 0) == 0 ? failure : refused(message);
    }
    return outcome;
}

}  // namespace velmora::store
