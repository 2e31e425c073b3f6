#pragma once

#include "support/crash_check.h"
#include "support/crash_scenario.h"

namespace velmora::testing {

// A stock adjustment interrupted: the 'ajustare' journal rows are exactly the steps begun, the
// last one at most once, each with its ingredient and signed quantity (the stock itself is held
// to its journal by checkDatabaseConsistency); applying the one cut short again applies it once.
class StockAdjustmentCrashCheck : public CrashCheck {
  public:
    explicit StockAdjustmentCrashCheck(CrashScenario scenario) : scenario_(std::move(scenario)) {}

    void afterKill(std::optional<std::int64_t> lastStep, CrashReport& report) override;
    void finish(std::optional<std::int64_t> lastStep, CrashReport& report) override;

  private:
    // How many adjustments are journaled; each one not looked at before is checked against the
    // step that wrote it.
    std::int64_t checkAdjustments(CrashReport& report);

    CrashScenario scenario_;
    std::int64_t stepsDone_ = 0;
    std::int64_t checked_ = 0;
};

}  // namespace velmora::testing
