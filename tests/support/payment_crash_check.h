#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

#include "support/crash_check.h"
#include "support/crash_scenario.h"

namespace velmora::testing {

// Cashing interrupted: every order is either open with no stock deducted and no journal row, or
// closed with its total, all its deductions and its journal rows; no order has more than one
// receipt file, a closed one has exactly one and it describes the sale as closed. Cashing an
// order left open again closes it once, with one receipt file in all.
class PaymentCrashCheck : public CrashCheck {
  public:
    PaymentCrashCheck(CrashScenario scenario, std::filesystem::path fiscalFolder);

    void afterKill(std::optional<std::int64_t> lastStep, CrashReport& report) override;
    void finish(std::optional<std::int64_t> lastStep, CrashReport& report) override;

  private:
    void checkOrders(CrashReport& report);
    // The receipt files in the folder by order id.
    std::map<std::int64_t, std::vector<std::filesystem::path>> receipts(CrashReport& report) const;
    std::string tableName(std::int64_t masaId) const;

    CrashScenario scenario_;
    std::filesystem::path fiscalFolder_;
    std::set<std::int64_t> closedChecked_;
    std::set<std::int64_t> countedTwice_;  // orders found with more than one receipt file
};

}  // namespace velmora::testing
