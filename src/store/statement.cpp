/*
 * Drives one prepared statement through its cycle: bind values, step until it answers false, then
 * reset before the next run. A failed bind or step leaves as a StoreError built from the
 * connection's own message. Text and blobs are bound with SQLITE_TRANSIENT, so SQLite keeps its
 * own copy and the caller's buffer may go once the call returns.
 */
#include "store/statement.h"

#include <sqlite3.h>

#include <string>
#include <vector>

#include "store/store_error.h"

namespace velmora::store {

Statement::~Statement() {
    sqlite3_finalize(handle_);
}

sqlite3* Statement::database() const {
    return sqlite3_db_handle(handle_);
}

bool Statement::step() {
    int rc = sqlite3_step(handle_);
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc == SQLITE_DONE) {
        return false;
    }
    // Take the message before reset, which may replace it.
    StoreError error = StoreError::fromDatabase(database(), rc);
    sqlite3_reset(handle_);
    throw error;
}

void Statement::reset() {
    sqlite3_reset(handle_);
    // A reset alone keeps the old bindings; cleared, a parameter the next run leaves unbound reads
    // as NULL instead of the last run's value.
    sqlite3_clear_bindings(handle_);
}

const std::shared_ptr<const RowLayout>& Statement::rowLayout() {
    // The final 0 reads the counter without zeroing it, so it can be compared with the remembered
    // one. SQLite prepares anew inside sqlite3_step, so ask for the layout after the step.
    const int preparedAgain = sqlite3_stmt_status(handle_, SQLITE_STMTSTATUS_REPREPARE, 0);
    if (!rowLayout_ || preparedAgain != preparedAgain_) {
        const int columns = sqlite3_column_count(handle_);
        std::vector<std::string> names;
        names.reserve(static_cast<std::size_t>(columns));
        for (int column = 0; column < columns; ++column) {
            const char* name = sqlite3_column_name(handle_, column);
            names.emplace_back(name != nullptr ? name : "");
        }
        // A new layout rather than a changed one: rows already answered keep theirs.
        rowLayout_ = std::make_shared<const RowLayout>(names);
        preparedAgain_ = preparedAgain;
    }
    return rowLayout_;
}

void Statement::check(int rc) {
    if (rc != SQLITE_OK) {
        throw StoreError::fromDatabase(database(), rc);
    }
}

// Parameters count from 1; an index out of range throws through check().
void Statement::bindInt64(int index, std::int64_t value) {
    check(sqlite3_bind_int64(handle_, index, value));
}

void Statement::bindText(int index, std::string_view value) {
    check(sqlite3_bind_text64(handle_, index, value.data(), value.size(), SQLITE_TRANSIENT,
                              SQLITE_UTF8));
}

void Statement::bindBlob(int index, std::span<const unsigned char> value) {
    check(sqlite3_bind_blob64(handle_, index, value.data(), value.size(), SQLITE_TRANSIENT));
}

}  // namespace velmora::store
