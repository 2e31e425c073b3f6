// A worker process cashes orders (whole, by parts or in shares), stores goods receipts, adjusts
// stock or keeps kitchen tickets that its print worker sends, and is killed with SIGKILL at a
// random moment, again and again; after each kill a fresh host checks the database, the fiscal
// folder and the printers, then tries the interrupted step again. VELMORA_CRASH_KILLS sets the
// kills per operation (scripts/crash_consistency.sh runs the long version), VELMORA_CRASH_SEED the
// seed of the delays, which is printed so that a run can be repeated.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <string>

#include "domain/baza_sql.h"
#include "domain/setari.h"
#include "host/host.h"
#include "support/crash_worker.h"
#include "support/divided_payment_crash_check.h"
#include "support/goods_receipt_crash_check.h"
#include "support/imprimanta_cu_defect.h"
#include "support/kitchen_send_crash_check.h"
#include "support/payment_crash_check.h"
#include "support/stock_adjustment_crash_check.h"
#include "support/test_host.h"

namespace velmora::testing {
namespace {

std::int64_t fromEnvironment(const char* name, std::int64_t fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::stoll(text) : fallback;
}

// The database as a program started after the kill sees it: a host of its own, no handle or
// connection kept from before.
class FreshHost {
  public:
    FreshHost() : previous_(&host::Host::current()), host_(host::Host::forApplication()) {
        host::Host::setCurrent(host_.get());
        uitaBazaDeDate();
    }
    ~FreshHost() {
        inchideToateBazele();
        uitaBazaDeDate();
        host::Host::setCurrent(previous_);
    }
    FreshHost(const FreshHost&) = delete;
    FreshHost& operator=(const FreshHost&) = delete;

  private:
    host::Host* previous_;
    std::unique_ptr<host::Host> host_;
};

class CrashConsistency : public ::testing::Test {
  protected:
    CrashConsistency() : fiscalFolder_(host_.scratch("fiscal")) {
        scenario_ = prepareCrashScenario(fiscalFolder_);
        // From here on only the workers and the fresh hosts of the checks touch the database.
        inchideToateBazele();
        uitaBazaDeDate();
    }

    // `maxDelay`: a few steps' worth, so that the kill falls anywhere within a step, and
    // sometimes before the first one.
    CrashReport killRepeatedly(CrashOperation operation, CrashCheck& check,
                               std::chrono::microseconds maxDelay = std::chrono::milliseconds(60)) {
        const auto seed = static_cast<std::uint64_t>(fromEnvironment(
            "VELMORA_CRASH_SEED",
            std::chrono::system_clock::now().time_since_epoch().count() & 0xffffffff));
        const std::int64_t kills = fromEnvironment("VELMORA_CRASH_KILLS", 25);
        const std::string name = crashOperationName(operation);
        std::cout << "crash-consistency " << name << ": seed " << seed << std::endl;
        std::mt19937_64 random(seed);
        std::uniform_int_distribution<std::int64_t> delayUs(0, maxDelay.count());

        CrashReport report;
        std::int64_t nextStep = 1;
        for (std::int64_t kill = 0; kill < kills; ++kill) {
            const CrashRun run =
                runWorkerAndKill(operation, nextStep, std::chrono::microseconds(delayUs(random)));
            ++report.kills;
            if (!run.killed) {
                report.inconsistency("the worker " + run.ending);
            }
            FreshHost fresh;
            checkDatabaseConsistency(report);
            check.afterKill(run.lastStep, report);
            check.finish(run.lastStep, report);
            checkDatabaseConsistency(report);
            nextStep = run.lastStep.value_or(nextStep - 1) + 1;
        }
        std::cout << "crash-consistency " << name << ": " << report.kills << " kills, "
                  << report.inconsistencies << " inconsistencies, " << report.receiptsWrittenTwice
                  << " receipts written twice, " << report.stepsFinishedAfterKill
                  << " interrupted steps finished, " << nextStep - 1 << " steps begun (seed "
                  << seed << ")" << std::endl;
        return report;
    }

    TestHost host_;
    std::filesystem::path fiscalFolder_;
    CrashScenario scenario_;
};

TEST_F(CrashConsistency, Payment) {
    PaymentCrashCheck check(scenario_, fiscalFolder_);
    const CrashReport report = killRepeatedly(CrashOperation::Payment, check);
    EXPECT_EQ(report.inconsistencies, 0);
    EXPECT_EQ(report.receiptsWrittenTwice, 0);
}

// The same with a connector that reads every receipt the moment it appears and takes it away: it
// never reads one empty or cut short, and no order reaches it twice (a retry that finds the
// receipt gone asks, and the connector's record answers that it was printed).
TEST_F(CrashConsistency, PaymentWithAConnectorTakingTheReceipts) {
    ConectorFiscal conector(fiscalFolder_, ConectorFiscal::Mod::ia);
    PaymentCrashCheck check(scenario_, fiscalFolder_, &conector);
    const CrashReport report = killRepeatedly(CrashOperation::Payment, check);
    conector.opreste();
    EXPECT_EQ(report.inconsistencies, 0);
    EXPECT_EQ(report.receiptsWrittenTwice, 0);
    EXPECT_EQ(conector.citiriIncomplete(), std::vector<std::string>{});
    std::cout << "crash-consistency payment-with-connector: " << conector.luate().size()
              << " receipts taken, " << conector.citiriIncomplete().size() << " read incomplete"
              << std::endl;
}

TEST_F(CrashConsistency, GoodsReceipt) {
    GoodsReceiptCrashCheck check(scenario_);
    EXPECT_EQ(killRepeatedly(CrashOperation::GoodsReceipt, check).inconsistencies, 0);
}

TEST_F(CrashConsistency, StockAdjustment) {
    StockAdjustmentCrashCheck check(scenario_);
    EXPECT_EQ(killRepeatedly(CrashOperation::StockAdjustment, check).inconsistencies, 0);
}

// The worker keeps tickets and its print worker sends them to printers that live here; each
// worker after a kill starts as the same terminal. Its steps last longer (they wait for their
// tickets to come out), so the kills spread wider.
TEST_F(CrashConsistency, KitchenSend) {
    ImprimantaCuDefect bucatarie;
    ImprimantaCuDefect bar;
    std::optional<KitchenSendCrashCheck> check;
    {
        FreshHost fresh;
        check.emplace(bucatarie, bar);
    }
    CrashReport report =
        killRepeatedly(CrashOperation::KitchenSend, *check, std::chrono::milliseconds(300));
    {
        FreshHost fresh;
        check->settle(report);
    }
    std::cout << "crash-consistency kitchen-send tickets: " << check->tickets() << " kept, "
              << report.ticketsPrintedTwice << " printed twice, " << check->partialJobs()
              << " cut short by a kill, " << check->markedPrinted() << " marked printed and "
              << check->reprinted() << " reprinted by a person" << std::endl;
    EXPECT_EQ(report.inconsistencies, 0);
    EXPECT_EQ(report.ticketsPrintedTwice, 0);
}

void printDivided(const std::string& name, const DividedPaymentCrashCheck& check) {
    std::cout << "crash-consistency " << name << " receipts: "
              << (check.partsPaid() > 0 ? std::to_string(check.partsPaid()) + " parts paid, " : "")
              << check.receiptsCutShort() << " found recorded and not yet paid after a kill, "
              << check.receiptQuestions() << " of them gone from the folder and asked about"
              << std::endl;
}

// Bills divided by pieces into 2–4 parts, each cashed in turn by its own method, some with a tip;
// the kill falls anywhere in the division or the payments, and the retry finishes the division
// and cashes the parts left. A step is a dozen writes and a few receipts, so the kills spread
// wider.
TEST_F(CrashConsistency, PartPayment) {
    DividedPaymentCrashCheck check(CrashOperation::PartPayment, fiscalFolder_);
    const CrashReport report =
        killRepeatedly(CrashOperation::PartPayment, check, std::chrono::milliseconds(150));
    printDivided("part-payment", check);
    EXPECT_EQ(report.inconsistencies, 0);
    EXPECT_EQ(report.receiptsWrittenTwice, 0);
}

// With a connector taking each part's receipt the moment it appears: a retry that finds a part's
// receipt gone asks, and the connector's record answers.
TEST_F(CrashConsistency, PartPaymentWithAConnectorTakingTheReceipts) {
    ConectorFiscal conector(fiscalFolder_, ConectorFiscal::Mod::ia);
    DividedPaymentCrashCheck check(CrashOperation::PartPayment, fiscalFolder_, &conector);
    const CrashReport report =
        killRepeatedly(CrashOperation::PartPayment, check, std::chrono::milliseconds(150));
    conector.opreste();
    printDivided("part-payment-with-connector", check);
    EXPECT_EQ(report.inconsistencies, 0);
    EXPECT_EQ(report.receiptsWrittenTwice, 0);
    EXPECT_EQ(conector.citiriIncomplete(), std::vector<std::string>{});
}

// One receipt of the whole order paid in 2 or 3 equal shares, cash and card on some (the
// register takes several methods), a tip on some.
TEST_F(CrashConsistency, SharePayment) {
    {
        FreshHost fresh;
        scrieSetare(kPlataMixtaBon, kSetarePornita);
    }
    DividedPaymentCrashCheck check(CrashOperation::SharePayment, fiscalFolder_);
    const CrashReport report = killRepeatedly(CrashOperation::SharePayment, check);
    printDivided("share-payment", check);
    EXPECT_EQ(report.inconsistencies, 0);
    EXPECT_EQ(report.receiptsWrittenTwice, 0);
}

}  // namespace
}  // namespace velmora::testing
