/*
 * Checks which answers the reports model lets onto the screen when loads overlap, fail or are
 * abandoned. A load of a date range queues two jobs, the summary and the product rows, and the
 * manual executor runs jobs and delivers their completions one by one, so a test decides the order
 * in which answers arrive. The first fixture has sales on two fixed days; the second has two
 * drawer sessions of today, made on two terminals. Expected figures are worked out by hand from
 * those sales, and the session ones are also compared with the domain queries.
 */
#include "ui/reports/rapoarte_model.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "domain/baza_sql.h"
#include "domain/casa/sesiune_casa.h"
#include "domain/comenzi/carte_comenzi.h"
#include "domain/comenzi/plata.h"
#include "domain/rapoarte/vanzari_sesiune.h"
#include "domain/setari.h"
#include "host/host.h"
#include "host/terminal_name.h"
#include "support/manual_executor.h"
#include "support/vanzari_fixture.h"

namespace velmora {
namespace {

using testing::ManualExecutor;
using testing::VanzariFixture;

constexpr const char* kZiua1 = "2026-05-02";
constexpr const char* kZiua2 = "2026-05-03";
// The figures are, in order, the total, the number of orders, cash and card, with tips as a fifth
// where given. Both days together make 2 × 1400 in cash and 2200 by card, 5000 in two orders.
const SumarVanzari kSumarZiua2{2200, 1, 0, 2200};
const SumarVanzari kSumarAmbele{5000, 2, 2800, 2200};

// Two days of sales: 2 Latte cashed on the first, one Tiramisu on the second.
class RapoarteModelTest : public ::testing::Test {
  protected:
    RapoarteModelTest() {
        db.incasata(std::string(kZiua1) + " 21:00:00", "numerar", {{"Latte", 1400, 2}});
        db.incasata(std::string(kZiua2) + " 10:00:00", "card", {{"Tiramisu", 2200, 1}});
    }

    // With the database closed, later queries fail in the host, which is how the tests bring about
    // a failed load.
    void inchideBaza() {
        ASSERT_TRUE(
            host::Host::current().invoke("plugin:sql|close", nlohmann::json::object()).ok());
    }

    VanzariFixture db;
    ManualExecutor executor;
};

TEST_F(RapoarteModelTest, OpensOnTodayCountingOnlyTheOrdersCashedToday) {
    std::string azi = dataDeAzi();
    // SQLite works out yesterday in local time, so the sale at 23:59 falls one minute before today
    // begins.
    std::string ieri = bazaDeDate()
                           .select("SELECT date('now', 'localtime', '-1 day') AS ieri")
                           .at(0)
                           .at("ieri")
                           .get<std::string>();
    db.incasata(azi + " 00:01:00", "numerar", {{"Espresso", 900, 1}});
    db.incasata(azi + " 12:00:00", "card", {{"Espresso", 900, 2}});
    db.incasata(ieri + " 23:59:00", "card", {{"Espresso", 900, 5}});

    RapoarteModel model(executor, azi);
    EXPECT_EQ(model.deLa(), azi);
    EXPECT_EQ(model.panaLa(), azi);
    EXPECT_FALSE(model.sumar());  // no cards before the first answer
    // The constructor only queues its two queries; nothing has been read yet.
    EXPECT_EQ(executor.pendingJobs(), 2u);

    executor.runAll();
    // 900 in cash and 2 × 900 by card make 2700 in two orders. The five sold yesterday are left
    // out.
    EXPECT_EQ(model.sumar(), (SumarVanzari{2700, 2, 900, 1800}));
    EXPECT_EQ(model.produse(), (std::vector<VanzareProdus>{{"Espresso", 3, 2700}}));
    EXPECT_FALSE(model.eroare());
}

TEST_F(RapoarteModelTest, AppliesALoadOnlyOnceBothQueriesHaveAnswered) {
    RapoarteModel model(executor, kZiua2);
    int schimbari = 0;
    model.setLaSchimbare([&] { ++schimbari; });
    // A job leaves the queue when it is run, so index 0 is the summary first and the product rows
    // second. Both queries are now done, but their completions are held back.
    executor.runJob(0);
    executor.runJob(0);

    executor.deliver(0);  // the summary alone
    EXPECT_FALSE(model.sumar());
    EXPECT_EQ(schimbari, 0);

    executor.deliver(0);
    EXPECT_EQ(model.sumar(), kSumarZiua2);
    EXPECT_EQ(model.produse(), (std::vector<VanzareProdus>{{"Tiramisu", 1, 2200}}));
    // One notice is given for the whole load, not one for each answer.
    EXPECT_EQ(schimbari, 1);

    // The next load leaves the previous figures whole until it is complete.
    model.setDeLa(kZiua1);
    executor.runJob(0);
    executor.runJob(0);
    // This time the rows arrive before the summary, so neither answer may be shown alone,
    // whichever comes first. The summary is then the only one left, at index 0.
    executor.deliver(1);  // the product rows alone
    EXPECT_EQ(model.sumar(), kSumarZiua2);
    EXPECT_EQ(model.produse(), (std::vector<VanzareProdus>{{"Tiramisu", 1, 2200}}));
    executor.deliver(0);
    EXPECT_EQ(model.sumar(), kSumarAmbele);
}

// The screen opens on the second day and the first day is chosen before the answers arrive. In
// whatever order the four answers come, only the new range ever reaches the screen.
TEST_F(RapoarteModelTest, ADateChangeDuringALoadShowsOnlyTheNewerRange) {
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
        // The first load's jobs are not withdrawn by the change of date: they run too, and it is
        // their answers that have to be ignored.
        ASSERT_EQ(executor.pendingJobs(), 4u);
        while (executor.pendingJobs() > 0) {
            executor.runJob(0);
        }
        // Completions queue in the order the jobs ran; track where each one now stands.
        std::vector<std::string> coada = {"sumar vechi", "produse vechi", "sumar nou",
                                          "produse nou"};
        for (const std::string& urmator : ordine) {
            // The position in this list is the index in the executor's queue, and erasing keeps
            // the two in step. In the second order "sumar nou" is at 2; once it is gone "produse
            // nou" is at 2 as well, and the two old answers then follow at 0 and 0.
            auto it = std::find(coada.begin(), coada.end(), urmator);
            executor.deliver(static_cast<std::size_t>(it - coada.begin()));
            coada.erase(it);
            // The summary may be missing until the new load is complete, but as soon as there is
            // one it has to be the new range's.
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
    // The two old halves would together make a whole answer, but for a range no longer chosen, so
    // they must not be counted as a finished load.
    EXPECT_FALSE(model.sumar());
    EXPECT_TRUE(model.produse().empty());

    executor.runAll();
    EXPECT_EQ(model.sumar(), kSumarAmbele);
}

TEST_F(RapoarteModelTest, AnEmptyDateSuspendsLoadingAndKeepsTheFigures) {
    RapoarteModel model(executor, kZiua2);
    executor.runAll();

    // A range with one end empty queues nothing. The other end can still be changed and is
    // remembered, so filling the gap later loads with both dates as they then stand.
    model.setPanaLa("");
    EXPECT_EQ(executor.pendingJobs(), 0u);
    model.setDeLa(kZiua1);
    EXPECT_EQ(executor.pendingJobs(), 0u);
    EXPECT_EQ(model.deLa(), kZiua1);
    EXPECT_EQ(model.panaLa(), "");
    EXPECT_EQ(model.sumar(), kSumarZiua2);
    EXPECT_FALSE(model.eroare());

    model.setPanaLa(kZiua2);
    // Two jobs and not four: the changes made while a date was missing left no loads behind.
    EXPECT_EQ(executor.pendingJobs(), 2u);
    executor.runAll();
    EXPECT_EQ(model.sumar(), kSumarAmbele);
}

TEST_F(RapoarteModelTest, ClearingADateDuringALoadSetsItsAnswerAside) {
    RapoarteModel model(executor, kZiua2);
    // The constructor's load is still queued here. Clearing the date has to cancel its effect even
    // though no newer load takes its place.
    model.setDeLa("");
    executor.runAll();
    EXPECT_FALSE(model.sumar());
    EXPECT_TRUE(model.produse().empty());
}

TEST_F(RapoarteModelTest, AFailureShowsTheHostMessageAboveTheLastFigures) {
    RapoarteModel model(executor, kZiua2);
    executor.runAll();

    inchideBaza();
    std::string mesaj;
    // The same kind of query is made directly to learn the host's message, so the test does not
    // repeat its wording.
    try {
        sumarVanzari(kZiua1, kZiua2);
    } catch (const HostError& failure) {
        mesaj = failure.what();
    }
    // An empty text would mean that the direct query did not fail, and the comparison below would
    // prove nothing.
    ASSERT_FALSE(mesaj.empty());

    model.setDeLa(kZiua1);
    executor.runAll();
    EXPECT_EQ(model.eroare(), mesaj);
    EXPECT_EQ(model.sumar(), kSumarZiua2);
    EXPECT_EQ(model.produse(), (std::vector<VanzareProdus>{{"Tiramisu", 1, 2200}}));

    // A later good load clears the message.
    BazaSql::load("sqlite:velmora.db");
    // The first day was kept although its load failed, so the range is now that day alone: 2 ×
    // 1400 = 2800 in cash, one order.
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
    // One job has run and its completion waits, while the other has not started, so destroying the
    // model has to clear both queues.
    executor.runJob(0);
    model.reset();
    EXPECT_EQ(executor.pendingJobs(), 0u);
    EXPECT_EQ(executor.pendingCompletions(), 0u);
}

// Names this process's terminal for the test's span, as two tills would be named.
class TerminalNumit {
  public:
    explicit TerminalNumit(const char* nume) { schimba(nume); }
    ~TerminalNumit() { unsetenv(host::kTerminalVariable); }
    void schimba(const char* nume) const { setenv(host::kTerminalVariable, nume, 1); }
};

// A pizza is 3200. casa-1 took 6400 by card and 3200 in cash, 9600 in two orders; casa-2 took 3200
// in cash; the day is the sum, 12800 in three. The tip of 1200 is counted apart and is not part of
// the total.
const SumarVanzari kSumarZiuaSesiunilor{12800, 3, 6400, 6400, 1200};
const SumarVanzari kSumarCasa1{9600, 2, 3200, 6400, 1200};
const SumarVanzari kSumarCasa2{3200, 1, 3200, 0, 0};

// Today, with drawer sessions on: casa-1's session, closed, cashed two pizzas by card with a tip
// and one in cash; casa-2's, still open, one in cash.
class RapoarteSesiuneModelTest : public ::testing::Test {
  protected:
    // The order matters: sessions are switched on before the first is opened, and the terminal is
    // renamed only after casa-1's is closed, so the third sale falls in casa-2's session.
    RapoarteSesiuneModelTest() {
        scrieSetare(kSesiuniCasa, kSetarePornita);
        deschideSesiune(10000);
        incaseaza(1, {ModPlata::Card, 6400, 1200});
        incaseaza(2, {ModPlata::Numerar, 3200, 0});
        inchisa = inchideSesiune({}).sesiune_id;
        terminal.schimba("casa-2");
        deschisa = deschideSesiune(0).id;
        incaseaza(3, {ModPlata::Numerar, 3200, 0});
    }

    // "Pizza Margherita" (3200) on table `masa`, as many as `plata` pays for.
    static void incaseaza(std::int64_t masa, PlataBon plata) {
        const std::int64_t comanda = deschideComanda(masa);
        // The number of pizzas comes from the amount without the tip: 6400 / 3200 adds two, each
        // as a call of its own, and the tip of 1200 changes nothing.
        for (std::int64_t i = 0; i < plata.suma_bani / 3200; ++i) {
            adaugaProdus(comanda, 1, "Pizza Margherita", 3200, 11);
        }
        const Incasare incasare =
            incaseazaComanda(comanda, "Masa " + std::to_string(masa), {plata}, std::nullopt);
        ASSERT_TRUE(incasare.incasata) << incasare.eroare;
    }
    // The product rows expected for so many pizzas: for 3, a single row with 3 × 3200 = 9600.
    static std::vector<VanzareProdus> pizza(std::int64_t bucati) {
        return {{"Pizza Margherita", bucati, bucati * 3200}};
    }

    testing::TestHost host;
    // The terminal is named while the members are built, before the constructor's body opens the
    // first session.
    TerminalNumit terminal{"casa-1"};
    ManualExecutor executor;
    const std::string azi = dataDeAzi();
    std::int64_t inchisa = 0;
    std::int64_t deschisa = 0;
};

TEST_F(RapoarteSesiuneModelTest, ASessionShowsItsOwnFiguresAndTheRangeComesBack) {
    RapoarteModel model(executor, azi);
    model.incarcaSesiuni();
    executor.runAll();
    ASSERT_EQ(model.sumar(), kSumarZiuaSesiunilor);
    std::vector<std::int64_t> sesiuni;
    for (const SesiuneInLista& sesiune : model.sesiuni()) {
        sesiuni.push_back(sesiune.id);
    }
    EXPECT_EQ(sesiuni, (std::vector<std::int64_t>{deschisa, inchisa}));  // newest first

    const struct {
        std::int64_t sesiune;
        SumarVanzari sumar;
        std::vector<VanzareProdus> produse;
    } cazuri[] = {{inchisa, kSumarCasa1, pizza(3)}, {deschisa, kSumarCasa2, pizza(1)}};
    for (const auto& caz : cazuri) {
        SCOPED_TRACE(caz.sesiune);
        model.alegeSesiune(caz.sesiune);
        EXPECT_EQ(model.sursa(), RapoarteModel::Sursa::Sesiune);
        EXPECT_EQ(model.sesiuneAleasa(), caz.sesiune);
        executor.runAll();
        EXPECT_EQ(model.sumar(), caz.sumar);
        // The model is held against the domain query as well as the hand-made figures, so it must
        // neither change nor mix what the query gives.
        EXPECT_EQ(model.sumar(), sumarVanzariSesiune(caz.sesiune));
        EXPECT_EQ(model.produse(), caz.produse);
        EXPECT_EQ(model.produse(), vanzariPeProdusSesiune(caz.sesiune));
        EXPECT_TRUE(model.ospatari().empty());
    }

    // The open session is read anew when chosen again: it has cashed since.
    incaseaza(4, {ModPlata::Card, 3200, 0});
    model.alegeSesiune(deschisa);
    executor.runAll();
    EXPECT_EQ(model.sumar(), (SumarVanzari{6400, 2, 3200, 3200, 0}));

    // Three ways out of a session. Both date setters are given the day the model already has, so a
    // reload must follow from leaving the session, not from a changed date.
    const std::pair<const char*, std::function<void()>> inapoi[] = {
        {"Interval de zile", [&] { model.alegeInterval(); }},
        {"the first day touched", [&] { model.setDeLa(azi); }},
        {"the last day touched", [&] { model.setPanaLa(azi); }},
    };
    for (const auto& [cum, fa] : inapoi) {
        SCOPED_TRACE(cum);
        model.alegeSesiune(inchisa);
        executor.runAll();
        fa();
        EXPECT_EQ(model.sursa(), RapoarteModel::Sursa::Interval);
        EXPECT_FALSE(model.sesiuneAleasa());
        EXPECT_EQ(executor.pendingJobs(), 2u);
        executor.runAll();
        // The fourth sale is now in the day: 12800 + 3200 = 16000 in four orders, with card up
        // from 6400 to 9600.
        EXPECT_EQ(model.sumar(), (SumarVanzari{16000, 4, 6400, 9600, 1200}));
        EXPECT_EQ(model.produse(), pizza(5));
    }
    model.alegeInterval();  // the range already
    EXPECT_EQ(executor.pendingJobs(), 0u);
}

// However the answers of an earlier choice fall around those of the newer one, only the newer
// figures ever reach the screen. The constructor's load of today is the first choice of all.
TEST_F(RapoarteSesiuneModelTest, ALateAnswerOfAnEarlierChoiceNeverReachesTheScreen) {
    // One pair of choices: intai makes the earlier and apoi the newer, whose summary and product
    // rows are the only ones that may show.
    struct Caz {
        const char* nume;
        std::function<void(RapoarteModel&)> intai;
        std::function<void(RapoarteModel&)> apoi;
        SumarVanzari sumar;
        std::vector<VanzareProdus> produse;
    };
    const std::vector<Caz> cazuri = {
        {"range, then a session", [](RapoarteModel&) {},
         [&](RapoarteModel& m) { m.alegeSesiune(inchisa); }, kSumarCasa1, pizza(3)},
        {"a session, then another", [&](RapoarteModel& m) { m.alegeSesiune(inchisa); },
         [&](RapoarteModel& m) { m.alegeSesiune(deschisa); }, kSumarCasa2, pizza(1)},
        {"a session, then Interval de zile", [&](RapoarteModel& m) { m.alegeSesiune(deschisa); },
         [](RapoarteModel& m) { m.alegeInterval(); }, kSumarZiuaSesiunilor, pizza(4)},
        {"a session, then a date", [&](RapoarteModel& m) { m.alegeSesiune(inchisa); },
         [&](RapoarteModel& m) { m.setPanaLa(azi); }, kSumarZiuaSesiunilor, pizza(4)},
    };
    // The ways answers fall: in the order the jobs ran, in the reverse of it, or with the earlier
    // choice partly delivered before the newer is made.
    enum class Livrare { CeleVechiIntai, CeleNoiIntai, OJumatateInainte };
    for (const Caz& caz : cazuri) {
        for (const Livrare livrare :
             {Livrare::CeleVechiIntai, Livrare::CeleNoiIntai, Livrare::OJumatateInainte}) {
            SCOPED_TRACE(std::string(caz.nume) + ", delivery " +
                         std::to_string(static_cast<int>(livrare)));
            // A new model for each combination starts with no figures, so whatever appears in it
            // came from this round's answers.
            RapoarteModel model(executor, azi);
            caz.intai(model);
            if (livrare == Livrare::OJumatateInainte) {
                // The earlier choice's summary is in, its product rows are still on the way.
                while (executor.pendingJobs() > 0) {
                    executor.runJob(0);
                }
                // All completions but the last are delivered. In the first case two are waiting,
                // so one arrives now and the other only after the newer choice.
                while (executor.pendingCompletions() > 1) {
                    executor.deliver(0);
                }
            }
            caz.apoi(model);
            while (executor.pendingJobs() > 0) {
                executor.runJob(0);
            }
            while (executor.pendingCompletions() > 0) {
                // Taking the last index each time reverses the queue, so within one load the
                // product rows also come before their summary.
                executor.deliver(
                    livrare == Livrare::CeleNoiIntai ? executor.pendingCompletions() - 1 : 0);
                if (model.sumar()) {
                    EXPECT_EQ(model.sumar(), caz.sumar);
                    EXPECT_EQ(model.produse(), caz.produse);
                }
            }
            // The check inside the loop is skipped while there is no summary; this one makes sure
            // that the newer figures did arrive in the end.
            EXPECT_EQ(model.sumar(), caz.sumar);
            EXPECT_EQ(model.produse(), caz.produse);
        }
    }
}

TEST_F(RapoarteSesiuneModelTest, ADatabaseThatCannotBeReadLeavesTheChoiceAsItWasAndSaysWhy) {
    RapoarteModel model(executor, azi);
    // A first load succeeds before the database is closed, so there are figures that the failure
    // could wipe out.
    executor.runAll();
    ASSERT_TRUE(host::Host::current().invoke("plugin:sql|close", nlohmann::json::object()).ok());
    std::string mesaj;
    try {
        sumarVanzariSesiune(inchisa);
    } catch (const HostError& failure) {
        mesaj = failure.what();
    }
    ASSERT_FALSE(mesaj.empty());

    // Both the session list and the chosen session's figures are asked for with the database
    // closed, so both loads fail in the same run.
    model.incarcaSesiuni();
    model.alegeSesiune(inchisa);
    executor.runAll();
    EXPECT_TRUE(model.sesiuni().empty());
    EXPECT_EQ(model.eroare(), mesaj);
    EXPECT_EQ(model.sumar(), kSumarZiuaSesiunilor);  // the last figures stay below the message
}

}  // namespace
}  // namespace velmora
