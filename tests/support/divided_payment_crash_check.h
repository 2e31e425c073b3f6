#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "domain/comenzi/incasare.h"
#include "support/conector_fiscal.h"
#include "support/crash_check.h"
#include "support/crash_scenario.h"
#include "support/divided_payment_crash_state.h"

namespace velmora::testing {

// Divided bills cashed while the worker is killed: by pieces (PartPayment), each part with a
// receipt of its own, or on one receipt in several shares (SharePayment). Every order is checked
// as a whole, whichever way it was cashed:
// - a part is either paid, with exactly one receipt (its pieces, its method, its tip) and one
//   payment record that match, or unpaid with neither; a part whose receipt is recorded but not
//   yet paid may have its file or not, but only until the retry resolves it;
// - an order's consumption journal is its paid pieces' recipes, one row per paid part and
//   ingredient (one per ingredient for an order cashed whole);
// - an order is closed exactly when every piece of it is paid, with the total of its lines, and
//   its payment records add up to that total;
// - an order cashed whole (in shares, with too few pieces to divide, or divided but cashed whole
//   before any part was) has one receipt that lists it with its shares, and one payment record
//   per share.
// With a connector taking the receipts, those it took count with those still in the folder, and a
// retry asked whether a receipt gone from the folder was printed answers whether it took it.
class DividedPaymentCrashCheck : public CrashCheck {
  public:
    DividedPaymentCrashCheck(CrashOperation operation, std::filesystem::path fiscalFolder,
                             ConectorFiscal* conector = nullptr);

    void afterKill(std::optional<std::int64_t> lastStep, CrashReport& report) override;
    void finish(std::optional<std::int64_t> lastStep, CrashReport& report) override;

    // The rules above for every order not yet found final. `settled`: nothing may be left
    // recorded and unresolved any more.
    void checkOrders(CrashReport& report, bool settled);

    // Parts of the orders closed; receipts (of a part or a whole order) found recorded and not
    // yet paid right after a kill; those of them the retry found gone from the folder and asked
    // about.
    std::int64_t partsPaid() const { return partsPaid_; }
    std::int64_t receiptsCutShort() const { return receiptsCutShort_; }
    std::int64_t receiptQuestions() const { return receiptQuestions_; }

  private:
    void checkParts(const DividedOrder& order, bool settled, CrashReport& report);
    void checkWhole(const DividedOrder& order, bool settled, CrashReport& report);
    // Finishes step `n`'s division of the open order and cashes every part left, as a person at
    // another terminal would; an order of too few pieces to divide is cashed whole.
    Incasare finishParts(std::int64_t comandaId, const std::string& masa, std::int64_t n);
    // A payment that came back asking about a receipt gone from the folder (named by `numeBon`),
    // answered.
    Incasare answered(const Incasare& incasare, const std::function<std::string()>& numeBon,
                      const std::function<Incasare(bool)>& confirm);
    // The receipts by file name, of the orders not yet final: the texts the connector took,
    // then the files in the folder.
    std::map<std::string, std::vector<std::string>> receipts(CrashReport& report) const;

    CrashOperation operation_;
    std::filesystem::path fiscalFolder_;
    ConectorFiscal* conector_;
    std::int64_t firstOpen_ = 0;  // orders below it are final and were checked
    std::map<std::string, std::vector<std::string>> receipts_;
    Recipes recipes_;
    std::int64_t partsPaid_ = 0;
    std::int64_t receiptsCutShort_ = 0;
    std::int64_t receiptQuestions_ = 0;
};

}  // namespace velmora::testing
