#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "store/row_layout.h"

struct sqlite3;
struct sqlite3_stmt;

namespace velmora::store {

// Owns one prepared SQLite statement, and the layout of its result rows once asked for;
// finalizes it on destruction.
class Statement {
  public:
    explicit Statement(sqlite3_stmt* handle) : handle_(handle) {}
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* handle() const { return handle_; }
    sqlite3* database() const;

    // Steps once: true for a row, false when done; throws StoreError on failure (after reset, so
    // the statement holds no lock).
    bool step();
    // Makes the statement ready for the next run and drops its bindings.
    void reset();

    void bindInt64(int index, std::int64_t value);
    void bindText(int index, std::string_view value);
    void bindBlob(int index, std::span<const unsigned char> value);

    // The keys of the result rows, learnt from the column names at the first call and again
    // whenever SQLite has prepared the statement anew (a changed schema can change its columns:
    // SELECT * after a column was added).
    const std::shared_ptr<const RowLayout>& rowLayout();

  private:
    void check(int rc);

    sqlite3_stmt* handle_;
    std::shared_ptr<const RowLayout> rowLayout_;
    int preparedAgain_ = 0;  // SQLite's count of re-preparations when the layout was learnt
};

}  // namespace velmora::store
