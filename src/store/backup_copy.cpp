/*
 * Makes a copy of a live SQLite database and proves it good before it gets its final name.
 * writeVerifiedCopy() counts the source's rows and copies its pages inside one transaction,
 * flushes the ".partial" file to disk, has verify() open it afresh, and only then renames it. The
 * row counts taken from the source are what verify() compares the copy with. The other functions
 * here work on any open handle or path, and failures surface as StoreError.
 */
#include "store/backup_copy.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>

#include "store/connection.h"
#include "store/migration_runner.h"
#include "store/statement.h"
#include "store/store_error.h"

namespace velmora::store {

namespace {

// Closes a handle opened here, however the copy ends.
class Handle {
  public:
    Handle() = default;
    ~Handle() { sqlite3_close(db_); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    // Where sqlite3_open_v2 puts the handle. SQLite may hand one back even when the open fails, so
    // the destructor closes it in that case too; closing a null handle does nothing.
    sqlite3** out() { return &db_; }
    sqlite3* get() const { return db_; }

  private:
    sqlite3* db_ = nullptr;
};

// Pages copied between two questions to `stopped`: with pages of 4096 bytes, 4 MiB at a time. A
// larger value makes a closing program wait longer.
constexpr int kPagesPerStep = 1024;

StoreError copyFailed(const std::string& what) {
    return StoreError("the copy of the database could not be made: " + what);
}

// `db` may be null; the message then carries only the general text of the code, without the
// connection's own detail.
void check(sqlite3* db, int code, const char* step) {
    if (code != SQLITE_OK && code != SQLITE_DONE) {
        throw copyFailed(std::string(step) + ": " + sqlite3_errstr(code) +
                         (db != nullptr ? std::string(" (") + sqlite3_errmsg(db) + ")" : ""));
    }
}

void exec(sqlite3* db, const char* sql) {
    check(db, sqlite3_exec(db, sql, nullptr, nullptr, nullptr), sql);
}

// Opens the copy on its own and compares it with what the source held.
void verify(const std::filesystem::path& file,
            const std::map<std::string, std::int64_t>& expected) {
    Handle copy;
    check(copy.get(),
          sqlite3_open_v2(file.c_str(), copy.out(), SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                          nullptr),
          "opening the copy");
    if (const std::string integrity = integrityCheck(copy.get()); integrity != "ok") {
        throw copyFailed("the copy fails the integrity check: " + integrity);
    }
    // tableRowCounts() runs one select per table, so the transaction makes them all read the same
    // state.
    exec(copy.get(), "BEGIN");
    const std::map<std::string, std::int64_t> found = tableRowCounts(copy.get());
    exec(copy.get(), "COMMIT");
    // Comparing the maps compares table names as well as counts, so a missing or an extra table
    // fails like a missing row.
    if (found != expected) {
        throw copyFailed("the copy does not hold the same rows as the database");
    }
}

}  // namespace

std::map<std::string, std::int64_t> tableRowCounts(sqlite3* db) {
    std::map<std::string, std::int64_t> counts;
    sqlite3_stmt* tables = nullptr;
    check(
        db,
        sqlite3_prepare_v2(db, "SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name",
                           -1, &tables, nullptr),
        "listing the tables");
    while (sqlite3_step(tables) == SQLITE_ROW) {
        // The column's text lives only until the next step, so it is copied into the map's key
        // here.
        counts[reinterpret_cast<const char*>(sqlite3_column_text(tables, 0))] = 0;
    }
    sqlite3_finalize(tables);
    for (auto& [table, rows] : counts) {
        // The name comes from the schema itself, quoted as an identifier.
        std::string quoted = "\"";
        // A quote inside the name is doubled, so that it cannot end the identifier early: a"b
        // becomes "a""b".
        for (char c : table) {
            quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        }
        quoted += "\"";
        sqlite3_stmt* count = nullptr;
        check(
            db,
            sqlite3_prepare_v2(db, ("SELECT COUNT(*) FROM " + quoted).c_str(), -1, &count, nullptr),
            "counting rows");
        if (sqlite3_step(count) == SQLITE_ROW) {
            rows = sqlite3_column_int64(count, 0);
        }
        sqlite3_finalize(count);
    }
    return counts;
}

std::string integrityCheck(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    check(db, sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr),
          "integrity check");
    std::string answer;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        answer += answer.empty() ? "" : "; ";
        answer += text != nullptr ? text : "";
    }
    sqlite3_finalize(statement);
    return answer;
}

void syncToDisk(const std::filesystem::path& path) {
    // Opening read-only is enough for fsync and also works on a folder, which cannot be opened for
    // writing.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    // Kept before close() can overwrite errno; it belongs to open() when that failed, otherwise to
    // fsync().
    const int code = errno;
    if (fd >= 0) {
        ::close(fd);
    }
    if (!synced) {
        throw StoreError("cannot write " + path.string() + " to disk: " + systemMessage(code));
    }
}

std::int64_t schemaVersionOf(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    const std::string sql =
        std::string("SELECT COALESCE(MAX(version), 0) FROM ") + MigrationRunner::kLedgerTable;
    // Preparing fails when the ledger table does not exist, which counts as version 0. An empty
    // ledger gives 0 as well, since MAX is then NULL and COALESCE replaces it.
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return 0;
    }
    const std::int64_t version =
        sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : 0;
    sqlite3_finalize(statement);
    return version;
}

std::filesystem::path writeVerifiedCopy(Connection& source, const BackupFolder& folder,
                                        const BackupName& name,
                                        const std::function<bool()>& stopped) {
    folder.ensure();
    const std::filesystem::path target = folder.path() / name.fileName();
    // Beside the target, so the rename at the end stays within one folder and puts the whole file
    // in place in one step.
    const std::filesystem::path partial = target.string() + ".partial";
    std::error_code ignored;
    // A leftover of the same name must go first, as O_EXCL below refuses a file that exists.
    std::filesystem::remove(partial, ignored);
    {
        // An empty file made for the owner first: SQLite gives a new file the umask's mode.
        const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                              S_IRUSR | S_IWUSR);
        if (fd < 0) {
            const int code = errno;
            throw copyFailed("cannot create " + partial.string() + ": " + systemMessage(code));
        }
        ::close(fd);
    }
    std::map<std::string, std::int64_t> expected;
    {
        // This block closes the copy's handle before the file is synced and opened again by
        // verify().
        Handle copy;
        check(copy.get(),
              sqlite3_open_v2(partial.c_str(), copy.out(),
                              SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr),
              "creating the copy");
        // One read transaction on the source for the counts and the pages: both see the same
        // moment, while other connections go on writing.
        sqlite3* db = source.handle();
        // A plain BEGIN reads nothing yet; the first select in tableRowCounts() fixes the moment
        // that the pages are then copied from.
        exec(db, "BEGIN");
        try {
            expected = tableRowCounts(db);
            sqlite3_backup* backup = sqlite3_backup_init(copy.get(), "main", db, "main");
            if (backup == nullptr) {
                // sqlite3_backup_init leaves its error on the destination handle, not on the
                // source.
                check(copy.get(), sqlite3_errcode(copy.get()), "starting the copy");
            }
            // In chunks, so that a closing program is not held; the open read transaction keeps
            // every chunk on the same moment of the source.
            int stepped = SQLITE_OK;
            // SQLITE_OK means pages remain. With 2500 pages the steps copy 1024, 1024 and 452, and
            // the third returns SQLITE_DONE. Any other code, a busy database included, ends the
            // loop and fails the copy without a retry.
            while (stepped == SQLITE_OK && !(stopped && stopped())) {
                stepped = sqlite3_backup_step(backup, kPagesPerStep);
            }
            // Finished before anything below can throw, because the backup object has to be
            // released before its handles close.
            const int finished = sqlite3_backup_finish(backup);
            // The loop leaves SQLITE_OK behind only when `stopped` answered true; a finished copy
            // has SQLITE_DONE, even if the program began closing meanwhile.
            if (stepped == SQLITE_OK) {
                throw copyFailed("the program is closing");
            }
            check(copy.get(), stepped == SQLITE_DONE ? finished : stepped, "copying the pages");
        } catch (...) {
            // Leaves the caller's connection outside a transaction. The result is ignored so that
            // the first failure is the one reported.
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
        exec(db, "COMMIT");
        // A copy is a single file: restoring it or carrying it away needs nothing beside it.
        exec(copy.get(), "PRAGMA journal_mode = DELETE");
    }
    try {
        // The bytes must be on disk before the rename, or a power cut could leave the proper name
        // on an incomplete file.
        syncToDisk(partial);
    } catch (const StoreError& error) {
        throw copyFailed(error.what());
    }
    verify(partial, expected);
    if (std::error_code error; std::filesystem::rename(partial, target, error), error) {
        throw copyFailed("cannot name the copy " + target.string() + ": " + error.message());
    }
    try {
        // The rename is an entry of the folder, so it survives a power cut only once the folder
        // itself is synced.
        syncToDisk(folder.path());
    } catch (const StoreError& error) {
        throw copyFailed(error.what());
    }
    return target;
}

}  // namespace velmora::store
