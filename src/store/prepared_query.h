#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "store/statement.h"

struct sqlite3;

namespace velmora::store {

// The statements of one query text, prepared one at a time as they are first reached: a later
// statement may use a table that an earlier one of the same text creates.
class PreparedQuery {
  public:
    explicit PreparedQuery(std::string text) : text_(std::move(text)) {}

    const std::string& text() const { return text_; }

    // Statement number `index` (from 0), prepared on first use; nullptr past the last one.
    // Throws StoreError when SQLite refuses to prepare it.
    Statement* statement(sqlite3* db, std::size_t index);

  private:
    std::string text_;
    std::size_t tail_ = 0;  // where the next unprepared statement starts
    bool complete_ = false;
    std::vector<std::unique_ptr<Statement>> statements_;
};

}  // namespace velmora::store
