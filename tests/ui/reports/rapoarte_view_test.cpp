/*
 * Checks the reports screen through its named child widgets: what it draws for a range, after a
 * failure and after taps in the calendar. The screen starts loading when it is built, but nothing
 * is drawn from the database until a test runs the executor. Expected figures are read with the
 * same queries and formatters the tests include, so these tests cover the drawing and wiring
 * rather than the sums.
 */
#include "ui/reports/rapoarte_view.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "host/host.h"
#include "support/istoric_comenzi.h"
#include "support/manual_executor.h"
#include "support/test_host.h"
#include "text/formate.h"
#include "ui/reports/afisare_raport.h"
#include "ui/reports/calendar_data_view.h"
#include "ui/reports/selector_data_view.h"
#include "ui/shell/stil_view.h"

namespace velmora::ui {
namespace {

constexpr const char* kZi = "2026-05-02";

// The reports screen over a fresh database with one day of sales, answers delivered on demand.
class RapoarteViewTest : public ::testing::Test {
  protected:
    RapoarteViewTest() {
        genereazaIstoric({.comenzi = 40, .zile = 1, .ultimaZi = kZi, .samanta = 3});
        ecran = std::make_unique<RapoarteView>(executor, kZi);
        ecran->resize(1280, 800);
    }

    // findChild gives null for an unknown name and the result is used at once, so call this only
    // for a label that exists; absence is tested with findChild itself.
    QString text(const char* nume) const { return ecran->findChild<QLabel*>(nume)->text(); }
    // The screen is never shown, so isVisible would be false for every child. isVisibleTo tells
    // whether the widget would appear if the screen did.
    bool vizibil(const char* nume) const {
        return ecran->findChild<QWidget*>(nume)->isVisibleTo(ecran.get());
    }
    // Searches the list at every depth and keeps the widgets styled as rows, giving one string per
    // row with its label texts joined by " | ".
    QStringList randuri() const {
        QStringList texte;
        for (QWidget* rand : ecran->findChild<QWidget*>("lista")->findChildren<QWidget*>()) {
            if (areStil(rand, "admin-rand")) {
                QStringList celule;
                for (QLabel* celula : rand->findChildren<QLabel*>()) {
                    celule << celula->text();
                }
                texte << celule.join(" | ");
            }
        }
        return texte;
    }

    testing::TestHost host;
    testing::ManualExecutor executor;
    // Declared last so that it is destroyed first, while the executor and the host it uses still
    // exist.
    std::unique_ptr<RapoarteView> ecran;
};

TEST_F(RapoarteViewTest, DrawsTheCardsAndProductRowsOfTheRange) {
    EXPECT_EQ(ecran->deLa()->text(), "02.05.2026");
    EXPECT_EQ(ecran->panaLa()->text(), "02.05.2026");
    // Before the first answer: no cards, the empty-list text, no message.
    EXPECT_FALSE(vizibil("carduri"));
    EXPECT_EQ(text("nicio-vanzare"), "Nicio vânzare în intervalul ales.");
    EXPECT_FALSE(vizibil("eroare"));

    executor.runAll();
    const SumarVanzari sumar = sumarVanzari(kZi, kZi);
    ASSERT_EQ(sumar.nr_note, 40);
    EXPECT_TRUE(vizibil("carduri"));
    const auto carduri = carduriRaport(sumar);
    // Cards are named by position, card-0 to card-3, in the order carduriRaport returns them.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(text(("card-" + std::to_string(i)).c_str()).toStdString(),
                  carduri[static_cast<std::size_t>(i)].valoare);
    }
    QStringList asteptate;
    for (const VanzareProdus& produs : vanzariPeProdus(kZi, kZi)) {
        asteptate << QString::fromStdString(produs.nume_produs + " | " + textBucati(produs.bucati) +
                                            " | " + formatLei(produs.suma_bani));
    }
    EXPECT_FALSE(asteptate.isEmpty());
    EXPECT_EQ(randuri(), asteptate);
    // Once there are rows, the empty-list label is gone from the widget tree, not merely hidden.
    EXPECT_EQ(ecran->findChild<QLabel*>("nicio-vanzare"), nullptr);
}

TEST_F(RapoarteViewTest, AnEmptyRangeShowsZeroCardsAndTheEmptyText) {
    executor.runAll();
    // The end stays on 2 May, so the range now starts after it ends and matches no sale. The load
    // still succeeds, which is why the cards show zeros instead of disappearing.
    ecran->model().setDeLa("2026-05-03");
    executor.runAll();
    EXPECT_EQ(text("card-0"), "0,00 lei");
    EXPECT_EQ(text("card-1"), "0");
    EXPECT_EQ(text("card-2"), "0,00 lei");
    EXPECT_EQ(text("card-3"), "0,00 lei");
    EXPECT_TRUE(randuri().isEmpty());
    EXPECT_EQ(text("nicio-vanzare"), "Nicio vânzare în intervalul ales.");
}

TEST_F(RapoarteViewTest, AFailureShowsItsMessageAboveTheFiguresKept) {
    executor.runAll();
    const QString total = text("card-0");
    const QStringList produse = randuri();
    // The figures are already drawn, so only the load started by the next date change meets the
    // closed database.
    host::Host::current().invoke("plugin:sql|close", nlohmann::json::object());

    ecran->model().setDeLa("2026-05-01");
    executor.runAll();
    EXPECT_TRUE(vizibil("eroare"));
    EXPECT_EQ(text("eroare").toStdString(), *ecran->model().eroare());
    EXPECT_TRUE(vizibil("carduri"));
    EXPECT_EQ(text("card-0"), total);
    EXPECT_EQ(randuri(), produse);
}

TEST_F(RapoarteViewTest, ADayTappedInTheCalendarBecomesTheDateAndLoads) {
    executor.runAll();
    // The calendar opens on the month of the field's current date, so one step back leads from May
    // to April.
    CalendarData* calendar = ecran->deLa()->deschideCalendar();
    EXPECT_EQ(CalendarData::numeLuna(calendar->luna()), "mai 2026");
    QTest::mouseClick(calendar->findChild<QPushButton*>("luna-anterioara"), Qt::LeftButton);
    EXPECT_EQ(CalendarData::numeLuna(calendar->luna()), "aprilie 2026");
    QTest::mouseClick(calendar->findChild<QPushButton*>("zi-2026-04-28"), Qt::LeftButton);

    // The model holds the date as year-month-day while the field shows day.month.year. The two
    // waiting jobs show that the tap also started a load.
    EXPECT_EQ(ecran->model().deLa(), "2026-04-28");
    EXPECT_EQ(ecran->deLa()->text(), "28.04.2026");
    EXPECT_EQ(executor.pendingJobs(), 2u);
}

TEST_F(RapoarteViewTest, ClearingADateKeepsTheFiguresAndSendsNothing) {
    executor.runAll();
    const QString total = text("card-0");
    CalendarData* calendar = ecran->panaLa()->deschideCalendar();
    QTest::mouseClick(calendar->findChild<QPushButton*>("sterge"), Qt::LeftButton);

    EXPECT_EQ(ecran->model().panaLa(), "");
    // An empty date is drawn as the placeholder pattern, with a style of its own.
    EXPECT_EQ(ecran->panaLa()->text(), "zz.ll.aaaa");
    EXPECT_TRUE(areStil(ecran->panaLa(), "camp-data-gol"));
    EXPECT_EQ(executor.pendingJobs(), 0u);
    EXPECT_EQ(text("card-0"), total);
    EXPECT_FALSE(vizibil("eroare"));
}

TEST_F(RapoarteViewTest, BackButtonAsksToLeave) {
    // The screen only emits the signal. mouseClick delivers its events before returning, so the
    // count can be read straight away.
    QSignalSpy inapoi(ecran.get(), &RapoarteView::inapoi);
    QTest::mouseClick(ecran->findChild<QPushButton*>("inapoi"), Qt::LeftButton);
    EXPECT_EQ(inapoi.count(), 1);
}

}  // namespace
}  // namespace velmora::ui
