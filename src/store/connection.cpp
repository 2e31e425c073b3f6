#include "store/connection.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include "store/sha256_hex.h"
#include "store/store_error.h"
#include "store/value_rules.h"

namespace velmora::store {

namespace {

sqlite3* openHandle(const std::filesystem::path& path, int flags) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, flags | SQLITE_OPEN_EXRESCODE, nullptr);
    if (rc != SQLITE_OK) {
        StoreError error = StoreError::fromDatabase(db, rc);
        sqlite3_close(db);
        throw error;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, Connection::kBusyTimeoutMs);
    // The audit log's chain is computed by its statements, on every connection that writes it.
    defineSha256Hex(db);
    return db;
}

// Creates an empty file at `path` that only its owner may read and write; false when something
// is already there or it cannot be created.
bool createEmptyForOwner(const std::filesystem::path& path) {
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                            S_IRUSR | S_IWUSR);
    if (file < 0) {
        return false;
    }
    ::close(file);
    return true;
}

// Resets a statement when a run leaves it, however it leaves, so no statement keeps a read
// transaction open on a pooled connection.
class ResetOnExit {
  public:
    explicit ResetOnExit(Statement& statement) : statement_(statement) {}
    ~ResetOnExit() { statement_.reset(); }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

  private:
    Statement& statement_;
};

}  // namespace

Connection::Connection(sqlite3* db) : db_(db), openedAt_(Clock::now()) {}

Connection::~Connection() {
    cache_.clear();  // statements must be finalized before the handle closes
    // SQLite refreshes the planner's statistics of the tables this connection's queries could
    // have used them for; without them a long history is joined in the slow order. Best effort,
    // bounded in work, and never waiting for another connection's lock.
    sqlite3_busy_timeout(db_, 0);
    sqlite3_exec(db_, "PRAGMA analysis_limit = 400; PRAGMA optimize", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
}

std::unique_ptr<Connection> Connection::open(const std::filesystem::path& path) {
    // Each pooled connection is used by one thread at a time, so SQLite's own mutex is not needed.
    std::unique_ptr<Connection> connection(
        new Connection(openHandle(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX)));
    connection->runScript("PRAGMA foreign_keys = ON");
    return connection;
}

std::unique_ptr<Connection> Connection::openReadOnly(const std::filesystem::path& path) {
    return std::unique_ptr<Connection>(
        new Connection(openHandle(path, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX)));
}

void Connection::create(const std::filesystem::path& path) {
    // SQLite would create the file readable by every account (0644 under the usual umask). It
    // takes an empty file for a new database, and gives the log, shared-memory and journal
    // files it makes beside it the main file's mode, so one empty file made for the owner alone
    // keeps all of them private. When that cannot be made, SQLite's own open reports why.
    const bool madeHere = createEmptyForOwner(path);
    try {
        std::unique_ptr<Connection> connection(new Connection(
            openHandle(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX)));
        connection->runScript("PRAGMA journal_mode = WAL; PRAGMA foreign_keys = ON");
    } catch (const StoreError&) {
        if (madeHere) {
            // Left behind, the empty file would be opened by the next load without WAL mode.
            std::error_code ignored;
            std::filesystem::remove(path, ignored);
        }
        throw;
    }
}

RunTotals Connection::run(const std::string& query, const nlohmann::json& values,
                          const RowSink& sink) {
    return runStatements(query, values, sink, installedStatementFaults());
}

RunTotals Connection::runStatements(const std::string& query, const nlohmann::json& values,
                                    const RowSink& sink, StatementFaults* faults) {
    PreparedQuery& prepared = cache_.get(query);
    RunTotals totals;
    std::size_t positionalUsed = 0;
    for (std::size_t index = 0;; ++index) {
        Statement* statement = nullptr;
        try {
            statement = prepared.statement(db_, index);
        } catch (const StoreError&) {
            cache_.erase(query);  // keep no half-prepared text around
            throw;
        }
        if (statement == nullptr) {
            break;
        }
        ResetOnExit resetOnExit(*statement);
        positionalUsed += bindParameters(*statement, values, positionalUsed);
        if (faults != nullptr) {
            if (const int code = faults->beforeStatement(); code != SQLITE_OK) {
                throw StoreError::fromDatabase(code, sqlite3_errstr(code));
            }
        }
        // sqlite3_changes keeps the count of the last INSERT, UPDATE or DELETE, so a statement
        // that writes nothing (BEGIN, COMMIT, a SELECT) would repeat it; count it only when the
        // connection's running total moved.
        const sqlite3_int64 before = sqlite3_total_changes64(db_);
        while (statement->step()) {
            if (sink) {
                sink(*statement);
            }
        }
        if (sqlite3_total_changes64(db_) != before) {
            totals.rowsAffected += sqlite3_changes64(db_);
        }
    }
    totals.lastInsertId = sqlite3_last_insert_rowid(db_);
    return totals;
}

void Connection::runScript(std::string_view sql) {
    PreparedQuery script{std::string(sql)};
    for (std::size_t index = 0;; ++index) {
        Statement* statement = script.statement(db_, index);
        if (statement == nullptr) {
            return;
        }
        ResetOnExit resetOnExit(*statement);
        while (statement->step()) {
        }
    }
}

std::unique_ptr<Statement> Connection::prepare(std::string_view sql) {
    sqlite3_stmt* handle = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &handle, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(handle);
        throw StoreError::fromDatabase(db_, rc);
    }
    return std::make_unique<Statement>(handle);
}

bool Connection::ping() {
    try {
        // The pool's own test of an idle connection is not one of a command's statements.
        runStatements("SELECT 1", nlohmann::json::array(), nullptr, nullptr);
        return true;
    } catch (const StoreError&) {
        return false;
    }
}

bool Connection::inTransaction() const {
    return sqlite3_get_autocommit(db_) == 0;
}

void Connection::rollbackOpenTransaction() {
    if (inTransaction()) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

}  // namespace velmora::store
