/*
 * Turns SQLite result codes and errno values into message texts, preferring the connection's own
 * message to the general text of the code.
 */
#include "store/store_error.h"

#include <sqlite3.h>

#include <system_error>

namespace velmora::store {

StoreError StoreError::fromDatabase(int code, const std::string& sqliteMessage) {
    return StoreError("error returned from database: (code: " + std::to_string(code) + ") " +
                      sqliteMessage);
}

StoreError StoreError::fromDatabase(sqlite3* db, int code) {
    // The connection's message describes its latest call, so another call on it must not come
    // first.
    const char* message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return fromDatabase(code, message != nullptr ? message : sqlite3_errstr(code));
}

std::string systemMessage(int code) {
    return std::make_error_code(static_cast<std::errc>(code)).message();
}

}  // namespace velmora::store
