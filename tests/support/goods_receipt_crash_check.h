#pragma once

#include "support/crash_check.h"
#include "support/crash_scenario.h"

namespace velmora::testing {

// A goods receipt interrupted: every stored receipt has all its lines, stock increases and
// 'intrare' journal rows, and the receipts stored are exactly the steps begun, the last one at
// most once; saving the one cut short again stores it once.
class GoodsReceiptCrashCheck : public CrashCheck {
  public:
    explicit GoodsReceiptCrashCheck(CrashScenario scenario) : scenario_(std::move(scenario)) {}

    void afterKill(std::optional<std::int64_t> lastStep, CrashReport& report) override;
    void finish(std::optional<std::int64_t> lastStep, CrashReport& report) override;

  private:
    // How many receipts are stored; each one not looked at before is checked against the step
    // that wrote it (a stored receipt never changes).
    std::int64_t checkReceipts(CrashReport& report);

    CrashScenario scenario_;
    std::int64_t stepsDone_ = 0;  // steps known to have gone through
    std::int64_t checked_ = 0;
};

}  // namespace velmora::testing
