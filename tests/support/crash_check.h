#pragma once

#include <cstdint>
#include <optional>

#include "support/crash_report.h"

namespace velmora::testing {

// The rules one interrupted operation must keep, checked on a fresh host after each kill.
class CrashCheck {
  public:
    virtual ~CrashCheck() = default;

    // What must hold whatever the moment of the kill; `lastStep` is the step the worker had
    // begun, none when it died before its first.
    virtual void afterKill(std::optional<std::int64_t> lastStep, CrashReport& report) = 0;
    // Tries the interrupted step again as a person would, through the domain, and checks that it
    // then took effect exactly once.
    virtual void finish(std::optional<std::int64_t> lastStep, CrashReport& report) = 0;
};

// What holds for every operation: SQLite finds the file sound, every reference points at a row,
// and each ingredient's stock is the sum of its journal (the scenario starts every stock at 0).
void checkDatabaseConsistency(CrashReport& report);

}  // namespace velmora::testing
