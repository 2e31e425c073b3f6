#pragma once

#include <stdexcept>
#include <string>

#include "store/command_result.h"

struct sqlite3;

namespace velmora::store {

// A failed database operation inside the host; what() is the exact message the command answers.
class StoreError : public std::runtime_error {
  public:
    explicit StoreError(const std::string& message, FailureKind kind = FailureKind::failed)
        : std::runtime_error(message), kind_(kind) {}

    FailureKind kind() const { return kind_; }

    // "error returned from database: (code: N) <SQLite's message>", N being the extended code.
    static StoreError fromDatabase(int code, const std::string& sqliteMessage);
    // The same, with the message SQLite holds for `db` (or the code's own text without one).
    static StoreError fromDatabase(sqlite3* db, int code);

  private:
    FailureKind kind_;
};

// The system's text for an errno value ("No such file or directory").
std::string systemMessage(int code);

}  // namespace velmora::store
