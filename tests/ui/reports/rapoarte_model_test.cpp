/*
 * Drives RapoarteModel with a manual executor, so that a test decides when a query runs and when
 * its answer reaches the model. Building the model or choosing a full date range queues two jobs,
 * the summary and the product rows. Running a job moves its answer to a second queue, from which
 * deliver hands it over; runAll does both for everything waiting. The tests step between these
 * stages to check that figures change only as a complete pair, and only for the range still
 * chosen.
 */
#include "ui/reports/rapoarte_model.h"

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "domain/baza_sql.h"
#include "host/host.h"
#include "support/manual_executor.h"
#include "support/vanzari_fixture.h"

namespace velmora {
namespace {

using testing::ManualExecutor;
using testing::VanzariFixture;

constexpr const char* kZiua1 = "2026-05-02";
constexpr const char* kZiua2 = "2026-05-03";
// The fields are total, paid orders, cash and card. Both days together give 2 × 1400 + 2200 =
// 5000, split into 2800 cash and 2200 card.
const SumarVanzari kSumarZiua2{2200, 1, 0, 2200};
const SumarVanzari kSumarAmbele{5000, 2, 2800, 2200};

// Two days of sales: 2 Latte cashed on the first, one Tiramisu on the second.
class RapoarteModelTest : public ::testing::Test {
  protected:
    RapoarteModelTest() {
        db.incasata(std::string(kZiua1) + " 21:00:00", "numerar", {{"Latte", 1400, 2}});
        db.incasata(std::string(kZiua2) + " 10:00:00", "card", {{"Tiramisu", 2200, 1}});
    }

    // Makes every query run afterwards fail. A failed ASSERT leaves only this helper, not the test
    // that called it.
    void inchideBaza() {
        ASSERT_TRUE(
            host::Host::current().invoke("plugin:sql|close", nlohmann::json::object()).ok());
    }

    // Members are destroyed in reverse order, so the executor goes before the database fixture,
    // and a test's local model goes before both.
    VanzariFixture db;
    ManualExecutor executor;
};

TEST_F(RapoarteModelTest, OpensOnTodayCountingOnlyTheOrdersCashedToday) {
    std::string azi = dataDeAzi();
    std::string ieri = bazaDeDate()
                           .select("SELECT date('now', 'localtime', '-1 day') AS ieri")
                           .at(0)
                           .at("ieri")
                           .get<std::string>();
    db.incasata(azi + " 00:01:00", "numerar", {{"Espresso", 900, 1}});
    db.incasata(azi + " 12:00:00", "card", {{"Espresso", 900, 2}});
    // One minute before midnight yesterday: were this order counted, the total would grow by 5 ×
    // 900 = 4500.
    db.incasata(ieri + " 23:59:00", "card", {{"Espresso", 900, 5}});

    RapoarteModel model(executor, azi);
    EXPECT_EQ(model.deLa(), azi);
    EXPECT_EQ(model.panaLa(), azi);
    EXPECT_FALSE(model.sumar());  // no cards before the first answer
    EXPECT_EQ(executor.pendingJobs(), 2u);

    executor.runAll();
    // 900 + 2 × 900 = 2700 over two orders, 900 in cash and 1800 by card. The product list merges
    // both orders into one row of 3 pieces.
    EXPECT_EQ(model.sumar(), (SumarVanzari{2700, 2, 900, 1800}));
    EXPECT_EQ(model.produse(), (std::vector<VanzareProdus>{{"Espresso", 3, 2700}}));
    EXPECT_FALSE(model.eroare());
}

TEST_F(RapoarteModelTest, AppliesALoadOnlyOnceBothQueriesHaveAnswered) {
    RapoarteModel model(executor, kZiua2);
    int schimbari = 0;
    model.setLaSchimbare([&] { ++schimbari; });
    // A job leaves the queue when it runs, so index 0 twice takes the summary and then the product
    // rows.
    executor.runJob(0);
    executor.runJob(0);

    executor.deliver(0);  // the summary alone
    EXPECT_FALSE(model.sumar());
    EXPECT_EQ(schimbari, 0);

    executor.deliver(0);
    EXPECT_EQ(model.sumar(), kSumarZiua2);
    EXPECT_EQ(model.produse(), (std::vector<VanzareProdus>{{"Tiramisu", 1, 2200}}));
    EXPECT_EQ(schimbari, 1);

    // The next load leaves the previous figures whole until it is complete.
    model.setDeLa(kZiua1);
    executor.runJob(0);
    executor.runJob(0);
    executor.deliver(1);  // the product rows alone
    EXPECT_EQ(model.sumar(), kSumarZiua2);
    EXPECT_EQ(model.produse(), (std::vector<VanzareProdus>{{"Tiramisu", 1, 2200}}));
    executor.deliver(0);
    EXPECT_EQ(model.sumar(), kSumarAmbele);
}

// The screen opens on the second day and the first day is chosen before the answers arrive. In
// whatever order the four answers come, only the new range ever reaches the screen.
TEST_F(RapoarteModelTest, ADateChangeDuringALoadShowsOnlyTheNewerRange) {
    // The old answers cover the second day alone, the new ones both days. The orders put the old
    // pair first, the new pair first, and two ways of mixing them.
    const std::vector<std::vector<std::string>> ordini = {
        {"sumar vechi", "produse vechi", "sumar nou", "produse nou"},
        {"sumar nou", "produse nou", "sumar vechi", "produse vechi"},
        {"sumar vechi", "sumar nou", "produse vechi", "produse nou"},
        {"produse nou", "sumar vechi", "sumar nou", "produse vechi"},
    };
    for (const auto& ordine : ordini) {
        SCOPED_TRACE(ordine[0] + ", " + ordine[1] + ", " + ordine[2] + ", " + ordine[3]);
        RapoarteModel model(executor, kZiua2);
        model.setDeLa(kZiua1);
        // Changing the date does not withdraw the two jobs already queued, so both loads run and
        // it is up to the model to tell their answers apart.
        ASSERT_EQ(executor.pendingJobs(), 4u);
        while (executor.pendingJobs() > 0) {
            executor.runJob(0);
        }
        // Completions queue in the order the jobs ran; track where each one now stands.
        std::vector<std::string> coada = {"sumar vechi", "produse vechi", "sumar nou",
                                          "produse nou"};
        for (const std::string& urmator : ordine) {
            // deliver takes a position in what is still waiting, so the list has to shrink along
            // with the executor's queue. In the second order "sumar nou" stands at 2, "produse
            // nou" then also at 2, and the old pair at 0 and 0.
            auto it = std::find(coada.begin(), coada.end(), urmator);
            executor.deliver(static_cast<std::size_t>(it - coada.begin()));
            coada.erase(it);
            // Figures may appear before the last delivery, as in the second order, where the old
            // pair comes after them and must not replace them.
            if (model.sumar()) {
                EXPECT_EQ(model.sumar(), kSumarAmbele);
                EXPECT_EQ(model.produse().size(), 2u);
            }
        }
        EXPECT_EQ(model.sumar(), kSumarAmbele);
        EXPECT_EQ(model.produse(),
                  (std::vector<VanzareProdus>{{"Latte", 2, 2800}, {"Tiramisu", 1, 2200}}));
    }
}

TEST_F(RapoarteModelTest, AnAnswerHalfDeliveredBeforeTheChangeIsSetAside) {
    RapoarteModel model(executor, kZiua2);
    executor.runJob(0);
    executor.runJob(0);
    executor.deliver(0);  // the old summary is in, its product rows are still on the way

    model.setDeLa(kZiua1);
    executor.deliver(0);  // the old product rows, late
    // Both halves of the old load have now arrived, but their range is no longer the chosen one,
    // so even a complete pair is not applied.
    EXPECT_FALSE(model.sumar());
    EXPECT_TRUE(model.produse().empty());

    executor.runAll();
    EXPECT_EQ(model.sumar(), kSumarAmbele);
}

TEST_F(RapoarteModelTest, AnEmptyDateSuspendsLoadingAndKeepsTheFigures) {
    RapoarteModel model(executor, kZiua2);
    executor.runAll();

    model.setPanaLa("");
    EXPECT_EQ(executor.pendingJobs(), 0u);
    model.setDeLa(kZiua1);
    EXPECT_EQ(executor.pendingJobs(), 0u);
    // The new start is remembered although nothing is loaded while the end is empty.
    EXPECT_EQ(model.deLa(), kZiua1);
    EXPECT_EQ(model.panaLa(), "");
    EXPECT_EQ(model.sumar(), kSumarZiua2);
    EXPECT_FALSE(model.eroare());

    // Filling in the missing end sends one load for the start chosen meanwhile, hence the figures
    // of both days.
    model.setPanaLa(kZiua2);
    EXPECT_EQ(executor.pendingJobs(), 2u);
    executor.runAll();
    EXPECT_EQ(model.sumar(), kSumarAmbele);
}

TEST_F(RapoarteModelTest, ClearingADateDuringALoadSetsItsAnswerAside) {
    RapoarteModel model(executor, kZiua2);
    model.setDeLa("");
    // The two jobs queued by the constructor still run; their answers find no complete range and
    // change nothing.
    executor.runAll();
    EXPECT_FALSE(model.sumar());
    EXPECT_TRUE(model.produse().empty());
}

TEST_F(RapoarteModelTest, AFailureShowsTheHostMessageAboveTheLastFigures) {
    RapoarteModel model(executor, kZiua2);
    executor.runAll();

    inchideBaza();
    // The expected text comes from the same query made directly on the closed database, which
    // keeps the test independent of the host's wording. It stays empty if the query does not
    // throw, and the ASSERT below then stops the test.
    std::string mesaj;
    try {
        sumarVanzari(kZiua1, kZiua2);
    } catch (const HostError& failure) {
        mesaj = failure.what();
    }
    ASSERT_FALSE(mesaj.empty());

    model.setDeLa(kZiua1);
    executor.runAll();
    EXPECT_EQ(model.eroare(), mesaj);
    EXPECT_EQ(model.sumar(), kSumarZiua2);
    EXPECT_EQ(model.produse(), (std::vector<VanzareProdus>{{"Tiramisu", 1, 2200}}));

    // A later good load clears the message.
    BazaSql::load("sqlite:velmora.db");
    // The start is still the first day, kept from the failed load, so the range is now that day
    // alone: 2 × 1400 = 2800, all cash.
    model.setPanaLa(kZiua1);
    executor.runAll();
    EXPECT_FALSE(model.eroare());
    EXPECT_EQ(model.sumar(), (SumarVanzari{2800, 1, 2800, 0}));
}

TEST_F(RapoarteModelTest, AFailedFirstLoadShowsOnlyTheMessage) {
    inchideBaza();
    RapoarteModel model(executor, kZiua2);
    executor.runAll();
    EXPECT_TRUE(model.eroare());
    EXPECT_FALSE(model.sumar());
    EXPECT_TRUE(model.produse().empty());
}

TEST_F(RapoarteModelTest, AnswersArrivingAfterTheScreenIsGoneAreDropped) {
    auto model = std::make_unique<RapoarteModel>(executor, kZiua2);
    // With one job run and one not, the model leaves something in both queues, and its destruction
    // has to empty the two of them.
    executor.runJob(0);
    model.reset();
    EXPECT_EQ(executor.pendingJobs(), 0u);
    EXPECT_EQ(executor.pendingCompletions(), 0u);
}

}  // namespace
}  // namespace velmora
