#pragma once

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>

#include "store/statement_faults.h"

namespace velmora::testing {

// The test switch of the store's statement hook, installed for its lifetime: counts the
// statements that database commands run and, when armed, makes the nth one from then on fail the
// way SQLite fails it, with the host's usual message, once. On PostgreSQL it loses answers
// instead: the statement runs, then its connection breaks before the command hears of it.
class FailingStatements : public store::StatementFaults {
  public:
    enum class Kind {
        Error,     // SQLITE_IOERR: disk I/O error
        DiskFull,  // SQLITE_FULL: database or disk is full
        Busy,      // SQLITE_BUSY: database is locked, past the busy time-out
    };

    FailingStatements();
    ~FailingStatements() override;
    FailingStatements(const FailingStatements&) = delete;
    FailingStatements& operator=(const FailingStatements&) = delete;

    // The nth statement from now (counting from 1) fails with `kind`; the count restarts.
    void failAt(std::size_t nth, Kind kind);
    // Nothing fails any more; the count restarts.
    void off();
    // Statements run since the count last restarted.
    std::size_t counted() const;
    // Whether the armed failure has happened.
    bool failed() const;

    // The answers to the nth PostgreSQL statement from now (counting from 1) and to the
    // `times` - 1 after it are lost; the count of answers restarts.
    void loseAnswerAt(std::size_t nth, std::size_t times = 1);
    // Answers lost since then.
    std::size_t answersLost() const;

    // The message a command answers when its statement fails with `kind`.
    static std::string message(Kind kind);
    static int resultCode(Kind kind);

    int beforeStatement() override;
    bool loseAnswer() override;

  private:
    mutable std::mutex lock_;
    std::size_t counted_ = 0;
    std::optional<std::size_t> failAt_;
    Kind kind_ = Kind::Error;
    bool failed_ = false;
    std::size_t answers_ = 0;
    std::size_t loseFrom_ = 0;  // 0: none
    std::size_t loseUntil_ = 0;
    std::size_t answersLost_ = 0;
};

}  // namespace velmora::testing
