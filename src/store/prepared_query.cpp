#include "store/prepared_query.h"

#include <sqlite3.h>

#include "store/store_error.h"

namespace velmora::store {

Statement* PreparedQuery::statement(sqlite3* db, std::size_t index) {
    while (index >= statements_.size()) {
        if (complete_) {
            return nullptr;
        }
        const char* start = text_.c_str() + tail_;
        const char* end = text_.c_str() + text_.size();
        if (start >= end) {
            complete_ = true;
            return nullptr;
        }
        if (tail_ == 0 && text_.find('\0') != std::string::npos) {
            // SQLite stops reading at a NUL: whatever follows would be dropped without a word.
            throw StoreError(
                "encountered unexpected or invalid data: the query text contains a NUL character");
        }
        sqlite3_stmt* handle = nullptr;
        const char* rest = nullptr;
        int rc = sqlite3_prepare_v3(db, start, static_cast<int>(end - start),
                                    SQLITE_PREPARE_PERSISTENT, &handle, &rest);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(handle);
            throw StoreError::fromDatabase(db, rc);
        }
        std::size_t next = static_cast<std::size_t>(rest - text_.c_str());
        if (handle == nullptr && next == tail_) {
            complete_ = true;  // nothing prepared and nothing read: the text ends here
            return nullptr;
        }
        tail_ = next;
        if (handle != nullptr) {  // null for whitespace, comments or an empty statement
            statements_.push_back(std::make_unique<Statement>(handle));
        }
    }
    return statements_[index].get();
}

}  // namespace velmora::store
