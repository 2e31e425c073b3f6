#include "store/store_error.h"

#include <sqlite3.h>

namespace velmora::store {

StoreError StoreError::fromDatabase(int code, const std::string& sqliteMessage) {
    return StoreError("error returned from database: (code: " + std::to_string(code) + ") " +
                      sqliteMessage);
}

StoreError StoreError::fromDatabase(sqlite3* db, int code) {
    const char* message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return fromDatabase(code, message != nullptr ? message : sqlite3_errstr(code));
}

}  // namespace velmora::store
