/*
 * Makes a chosen database statement fail, or a chosen run of answers get lost, while the object is
 * installed in the store. The two faults have separate counters and are armed separately; off()
 * disarms both. One mutex guards all of this state, so arming, counting and reading may happen on
 * different threads.
 */
#include "support/failing_statements.h"

#include <sqlite3.h>

#include "store/store_error.h"

namespace velmora::testing {

FailingStatements::FailingStatements() {
    store::installStatementFaults(this);
}

FailingStatements::~FailingStatements() {
    // Removes the pointer installed by the constructor before the object goes away.
    store::installStatementFaults(nullptr);
}

void FailingStatements::failAt(std::size_t nth, Kind kind) {
    std::lock_guard guard(lock_);
    counted_ = 0;
    failAt_ = nth;
    kind_ = kind;
    failed_ = false;
}

void FailingStatements::off() {
    std::lock_guard guard(lock_);
    counted_ = 0;
    failAt_.reset();
    failed_ = false;
    loseFrom_ = 0;
}

void FailingStatements::loseAnswerAt(std::size_t nth, std::size_t times) {
    std::lock_guard guard(lock_);
    answers_ = 0;
    loseFrom_ = nth;
    // Counting starts at 1 and the end is exclusive: nth = 3 with times = 2 loses answers 3 and 4.
    // A loseFrom_ of 0 means none are lost.
    loseUntil_ = nth + times;
    answersLost_ = 0;
}

std::size_t FailingStatements::answersLost() const {
    std::lock_guard guard(lock_);
    return answersLost_;
}

bool FailingStatements::loseAnswer() {
    std::lock_guard guard(lock_);
    ++answers_;
    if (loseFrom_ == 0 || answers_ < loseFrom_ || answers_ >= loseUntil_) {
        return false;
    }
    ++answersLost_;
    return true;
}

std::size_t FailingStatements::counted() const {
    std::lock_guard guard(lock_);
    return counted_;
}

bool FailingStatements::failed() const {
    std::lock_guard guard(lock_);
    return failed_;
}

int FailingStatements::resultCode(Kind kind) {
    switch (kind) {
        case Kind::Error:
            return SQLITE_IOERR;
        case Kind::DiskFull:
            return SQLITE_FULL;
        case Kind::Busy:
            return SQLITE_BUSY;
    }
    return SQLITE_ERROR;
}

std::string FailingStatements::message(Kind kind) {
    const int code = resultCode(kind);
    return store::StoreError::fromDatabase(code, sqlite3_errstr(code)).what();
}

int FailingStatements::beforeStatement() {
    std::lock_guard guard(lock_);
    ++counted_;
    if (failAt_ && counted_ == *failAt_) {
        // Disarmed after one failure, so a retry gets through, while counted_ keeps rising.
        failAt_.reset();
        failed_ = true;
        return resultCode(kind_);
    }
    return SQLITE_OK;
}

}  // namespace velmora::testing
