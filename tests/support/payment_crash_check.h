#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

#include "support/conector_fiscal.h"
#include "support/crash_check.h"
#include "support/crash_scenario.h"

namespace velmora::testing {

// Cashing interrupted: every order is either open with no stock deducted and no journal row, or
// closed with its total, all its deductions and its journal rows; no order has more than one
// receipt, a closed one has exactly one and it describes the sale as closed. Cashing an order
// left open again closes it once, with one receipt in all. With a connector taking the receipts,
// those it took count with those still in the folder, and when a retry asks whether a receipt
// gone from the folder was printed, the answer is whether the connector took it.
class PaymentCrashCheck : public CrashCheck {
  public:
    PaymentCrashCheck(CrashScenario scenario, std::filesystem::path fiscalFolder,
                      ConectorFiscal* conector = nullptr);

    void afterKill(std::optional<std::int64_t> lastStep, CrashReport& report) override;
    void finish(std::optional<std::int64_t> lastStep, CrashReport& report) override;

  private:
    void checkOrders(CrashReport& report);
    // The receipts by order id: the texts the connector took, then the files in the folder.
    std::map<std::int64_t, std::vector<std::string>> receipts(CrashReport& report) const;
    std::string tableName(std::int64_t masaId) const;

    CrashScenario scenario_;
    std::filesystem::path fiscalFolder_;
    ConectorFiscal* conector_;
    std::set<std::int64_t> closedChecked_;
    std::set<std::int64_t> countedTwice_;  // orders found with more than one receipt file
};

}  // namespace velmora::testing
