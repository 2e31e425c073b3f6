#include "ui/reports/rapoarte_view.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <cstdlib>

#include "domain/casa/sesiune_casa.h"
#include "domain/comenzi/carte_comenzi.h"
#include "domain/comenzi/plata.h"
#include "domain/personal/autentificare.h"
#include "domain/personal/personal.h"
#include "domain/personal/texte_personal.h"
#include "domain/rapoarte/vanzari_sesiune.h"
#include "domain/sesiune.h"
#include "domain/setari.h"
#include "host/host.h"
#include "host/terminal_name.h"
#include "support/captura_marimi.h"
#include "support/istoric_comenzi.h"
#include "support/manual_executor.h"
#include "support/test_host.h"
#include "text/formate.h"
#include "ui/reports/afisare_raport.h"
#include "ui/reports/calendar_data_view.h"
#include "ui/reports/lista_sesiuni_view.h"
#include "ui/reports/selector_data_view.h"
#include "ui/reports/selector_sesiune_view.h"
#include "ui/shell/stil_view.h"
#include "ui/shell/tema_view.h"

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

    QString text(const char* nume) const { return ecran->findChild<QLabel*>(nume)->text(); }
    bool vizibil(const char* nume) const {
        return ecran->findChild<QWidget*>(nume)->isVisibleTo(ecran.get());
    }
    QStringList randuri(const char* lista = "lista") const {
        QStringList texte;
        for (QWidget* rand : ecran->findChild<QWidget*>(lista)->findChildren<QWidget*>()) {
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

// The same day of sales, and today two people's orders, cashed by card with a tip of 12,00 lei
// and in cash without one. Themed, as the screen is seen.
class RapoarteBacsisViewTest : public RapoarteViewTest {
  protected:
    void SetUp() override {
        aplicaTema(*qApp);
        const std::int64_t admin = adaugaPersoana({"Ana Popescu", rol::kAdministrator}, "1111");
        autentifica(admin, "1111");
        const std::int64_t sef = adaugaPersoana({"Bogdan Ionescu", rol::kSefSala}, "2222");
        const std::int64_t ospatar = adaugaPersoana({"Cristina Matei", rol::kOspatar}, "3333");
        autentifica(ospatar, "3333");
        incaseaza(1, {ModPlata::Card, 6400, 1200});
        autentifica(sef, "2222");
        incaseaza(2, {ModPlata::Numerar, 3200, 0});
        ecran->show();
    }

    void TearDown() override {
        qApp->setStyleSheet({});
        seteazaUtilizator(std::nullopt);
        seteazaAutentificareActiva(false);
    }

    // "Pizza Margherita" (3200) on table `masa`, as many as `plata` pays for.
    static void incaseaza(std::int64_t masa, PlataBon plata) {
        const std::int64_t comanda = deschideComanda(masa);
        for (std::int64_t i = 0; i < plata.suma_bani / 3200; ++i) {
            adaugaProdus(comanda, 1, "Pizza Margherita", 3200, 11);
        }
        const Incasare incasare =
            incaseazaComanda(comanda, "Masa " + std::to_string(masa), {plata}, std::nullopt);
        ASSERT_TRUE(incasare.incasata) << incasare.eroare;
    }

    void arata() {
        executor.runAll();
        QCoreApplication::processEvents();
    }
    QWidget* card(const char* nume) const {
        return ecran->findChild<QLabel*>(nume)->parentWidget();
    }
};

// A range without tips keeps the four cards sharing the whole row; one with tips adds "Bacșiș"
// after "Card", every figure still whole, and the tips in the row of whoever cashed them. With
// VELMORA_CAPTURI set, today's screen with tips is drawn there.
TEST_F(RapoarteBacsisViewTest, TipsMakeAFifthCardAndARowDetailOnlyWhereThereAreAny) {
    // The last card ends at the row's end, short only of the pixels an even split leaves over.
    auto umpleRandul = [this](const char* ultimul) {
        const int rest = card("card-0")->parentWidget()->contentsRect().right() -
                         card(ultimul)->geometry().right();
        EXPECT_TRUE(rest >= 0 && rest < 5) << ultimul << " ends " << rest << " px short";
    };
    arata();
    EXPECT_EQ(sumarVanzari(kZi, kZi).bacsis_bani, 0);
    EXPECT_FALSE(vizibil("card-bacsis"));
    umpleRandul("card-3");

    // The day of sales and today: a total in thousands, in five cards.
    const std::string azi = dataDeAzi();
    ecran->model().setPanaLa(azi);
    arata();
    ASSERT_TRUE(vizibil("card-bacsis"));
    EXPECT_EQ(text("card-bacsis"), "12,00 lei");
    EXPECT_EQ(card("card-bacsis")->findChild<QLabel*>()->text(), "Bacșiș");
    // A screen reader hears what the figure is and the figure.
    QAccessibleInterface* citit =
        QAccessible::queryAccessibleInterface(ecran->findChild<QLabel*>("card-bacsis"));
    EXPECT_EQ(citit->text(QAccessible::Name), "Bacșiș");
    EXPECT_EQ(citit->text(QAccessible::Description), "12,00 lei");
    EXPECT_EQ(card("card-bacsis")->x(), card("card-3")->geometry().right() + 1 + 12);  // 12 apart
    EXPECT_EQ(card("card-bacsis")->width(), card("card-0")->width());
    umpleRandul("card-bacsis");
    for (const QSize marime : {QSize(1024, 700), QSize(1280, 800)}) {
        ecran->resize(marime);
        QCoreApplication::processEvents();
        for (const char* nume : {"card-0", "card-1", "card-2", "card-3", "card-bacsis"}) {
            const QLabel* cifra = ecran->findChild<QLabel*>(nume);
            EXPECT_LE(cifra->sizeHint().width(), cifra->width())
                << nume << " cut at " << marime.width();
        }
    }

    ecran->model().setDeLa(azi);
    arata();
    EXPECT_EQ(text("card-bacsis"), "12,00 lei");
    EXPECT_EQ(randuri("ospatari"),
              (QStringList{"Cristina Matei | 1 notă | 0 anulate | Bacșiș 12,00 lei | 64,00 lei",
                           "Bogdan Ionescu | 1 notă | 0 anulate | 32,00 lei"}));
    testing::capturaLaAmbeleMarimi(ecran.get(), "rapoarte-bacsis");

    ecran->model().setDeLa(kZi);
    ecran->model().setPanaLa(kZi);
    arata();
    EXPECT_FALSE(vizibil("card-bacsis"));
    umpleRandul("card-3");
}

// Names this process's terminal for the test's span, as two tills would be named.
class TerminalNumit {
  public:
    explicit TerminalNumit(const char* nume) { schimba(nume); }
    ~TerminalNumit() { unsetenv(host::kTerminalVariable); }
    void schimba(const char* nume) const { setenv(host::kTerminalVariable, nume, 1); }
};

// Turning drawer sessions on opens none: the bar keeps its two dates until a session exists.
TEST_F(RapoarteViewTest, TheSessionFieldIsOfferedOnlyOnceThereIsADrawerSession) {
    const TerminalNumit terminal("casa-1");
    executor.runAll();
    EXPECT_FALSE(vizibil("sesiune"));
    const QSize bara = ecran->findChild<QWidget*>("interval")->sizeHint();

    scrieSetare(kSesiuniCasa, kSetarePornita);
    ecran = std::make_unique<RapoarteView>(executor, kZi);
    executor.runAll();
    EXPECT_FALSE(vizibil("sesiune"));
    EXPECT_EQ(ecran->findChild<QWidget*>("interval")->sizeHint(), bara);

    deschideSesiune(0);
    ecran = std::make_unique<RapoarteView>(executor, kZi);
    EXPECT_FALSE(vizibil("sesiune"));  // until the list has answered
    executor.runAll();
    ASSERT_TRUE(vizibil("sesiune"));
    EXPECT_EQ(ecran->sesiune()->parentWidget()->findChild<QLabel*>()->text(), "Sesiune");
    QAccessibleInterface* citit = QAccessible::queryAccessibleInterface(ecran->sesiune());
    EXPECT_EQ(citit->text(QAccessible::Name), "Sesiune");
    EXPECT_EQ(citit->text(QAccessible::Description), "Interval de zile");
}

// Today, with drawer sessions on and staff: casa-1's session, closed, where Cristina cashed a
// card payment with a tip of 12,00 lei and Bogdan one in cash; casa-2's, open, with no sales yet.
// The screen shows today's range. Themed, as the screen is seen.
class RapoarteSesiuneViewTest : public RapoarteBacsisViewTest {
  protected:
    void SetUp() override {
        aplicaTema(*qApp);
        const std::int64_t admin = adaugaPersoana({"Ana Popescu", rol::kAdministrator}, "1111");
        autentifica(admin, "1111");
        const std::int64_t sef = adaugaPersoana({"Bogdan Ionescu", rol::kSefSala}, "2222");
        const std::int64_t ospatar = adaugaPersoana({"Cristina Matei", rol::kOspatar}, "3333");
        scrieSetare(kSesiuniCasa, kSetarePornita);
        deschideSesiune(10000);
        autentifica(ospatar, "3333");
        incaseaza(1, {ModPlata::Card, 6400, 1200});
        autentifica(sef, "2222");
        incaseaza(2, {ModPlata::Numerar, 3200, 0});
        autentifica(admin, "1111");
        inchisa = inchideSesiune({}).sesiune_id;
        terminal.schimba("casa-2");
        deschisa = deschideSesiune(0).id;
        for (const SesiuneInLista& sesiune : sesiuniRecente()) {
            texte << qs(textSesiune(sesiune));
        }
        ecran->model().setDeLa(dataDeAzi());
        ecran->model().setPanaLa(dataDeAzi());
        ecran->show();
        arata();
    }

    // Taps the entry `nume` of the session field's list.
    void alege(const QString& nume) {
        ListaSesiuni* lista = ecran->sesiune()->deschideLista();
        QTest::mouseClick(lista->findChild<QPushButton*>(nume), Qt::LeftButton);
        arata();
    }
    QStringList carduri() const {
        return {text("card-0"), text("card-1"), text("card-2"), text("card-3")};
    }
    static QStringList carduriDin(const SumarVanzari& sumar) {
        QStringList valori;
        for (const CardRaport& card : carduriRaport(sumar)) {
            valori << qs(card.valoare);
        }
        return valori;
    }
    static QStringList randuriDin(const std::vector<VanzareProdus>& produse) {
        QStringList texte;
        for (const VanzareProdus& produs : produse) {
            texte << qs(produs.nume_produs + " | " + textBucati(produs.bucati) + " | " +
                        formatLei(produs.suma_bani));
        }
        return texte;
    }
    bool retrase() const {
        return areStil(ecran->deLa(), "camp-data-retras") &&
               areStil(ecran->panaLa(), "camp-data-retras");
    }

    TerminalNumit terminal{"casa-1"};
    std::int64_t inchisa = 0;
    std::int64_t deschisa = 0;
    QStringList texte;  // the sessions as the list names them, newest first
};

// The list offers the range and the sessions, newest first, each heard by its text and the one
// shown checked; a session's figures are its own, without the people's rows, and either the
// list's first entry or a day in the calendar brings the range back. With VELMORA_CAPTURI set,
// the closed session is drawn there.
TEST_F(RapoarteSesiuneViewTest, ASessionChosenShowsItsFiguresAndTheRangeComesBack) {
    const QStringList ziua = carduri();
    ASSERT_TRUE(vizibil("ospatari"));
    ListaSesiuni* lista = ecran->sesiune()->deschideLista();
    QStringList intrari;
    for (QPushButton* intrare : lista->findChildren<QPushButton*>()) {
        QAccessibleInterface* citit = QAccessible::queryAccessibleInterface(intrare);
        EXPECT_EQ(citit->text(QAccessible::Name), intrare->text());
        EXPECT_EQ(citit->state().checked, intrare->objectName() == "interval-zile");
        intrari << intrare->text();
    }
    EXPECT_EQ(intrari, QStringList{"Interval de zile"} + texte);
    ASSERT_EQ(texte.size(), 2);
    EXPECT_TRUE(texte[0].startsWith("casa-2 · ") && texte[0].endsWith(" – deschisă"))
        << texte[0].toStdString();
    EXPECT_TRUE(texte[1].startsWith("casa-1 · ")) << texte[1].toStdString();
    lista->close();

    alege("sesiune-" + QString::number(inchisa));
    EXPECT_EQ(ecran->model().sesiuneAleasa(), inchisa);
    EXPECT_EQ(carduri(), carduriDin(sumarVanzariSesiune(inchisa)));
    EXPECT_EQ(text("card-1"), "2");
    EXPECT_TRUE(vizibil("card-bacsis"));
    EXPECT_EQ(text("card-bacsis"), "12,00 lei");
    EXPECT_EQ(randuri(), randuriDin(vanzariPeProdusSesiune(inchisa)));
    EXPECT_EQ(randuri(), QStringList{"Pizza Margherita | 3 buc | 96,00 lei"});
    EXPECT_FALSE(vizibil("ospatari"));
    EXPECT_TRUE(retrase());
    EXPECT_EQ(
        QAccessible::queryAccessibleInterface(ecran->sesiune())->text(QAccessible::Description),
        texte[1]);
    // The session's text is whole in the bar at either size.
    for (const QSize marime : {QSize(1024, 700), QSize(1280, 800)}) {
        ecran->resize(marime);
        QCoreApplication::processEvents();
        EXPECT_LE(ecran->sesiune()->sizeHint().width(), ecran->sesiune()->width())
            << "cut at " << marime.width();
    }
    testing::capturaLaAmbeleMarimi(ecran.get(), "rapoarte-sesiune");

    alege("sesiune-" + QString::number(deschisa));
    EXPECT_EQ(carduri(), carduriDin(SumarVanzari{}));
    EXPECT_FALSE(vizibil("card-bacsis"));
    EXPECT_EQ(text("nicio-vanzare"), "Nicio vânzare în sesiunea aleasă.");

    alege("interval-zile");
    EXPECT_EQ(ecran->model().sursa(), RapoarteModel::Sursa::Interval);
    EXPECT_EQ(carduri(), ziua);
    EXPECT_TRUE(vizibil("ospatari"));
    EXPECT_FALSE(retrase());
    EXPECT_EQ(ecran->sesiune()->text(), "Interval de zile");

    alege("sesiune-" + QString::number(inchisa));
    CalendarData* calendar = ecran->panaLa()->deschideCalendar();
    QTest::mouseClick(calendar->findChild<QPushButton*>("azi"), Qt::LeftButton);
    arata();
    EXPECT_EQ(ecran->model().sursa(), RapoarteModel::Sursa::Interval);
    EXPECT_EQ(carduri(), ziua);
    EXPECT_FALSE(retrase());
}

// Where the bar is too narrow for the whole session, its text is cut short with "…" rather than
// widening the window, and screen readers still hear it whole.
TEST_F(RapoarteSesiuneViewTest, ASessionTooLongForTheBarIsCutShortAndHeardWhole) {
    alege("sesiune-" + QString::number(inchisa));
    ecran->resize(760, 700);
    QCoreApplication::processEvents();
    EXPECT_LE(ecran->minimumSizeHint().width(), 760);
    EXPECT_TRUE(ecran->sesiune()->text().endsWith(QChar(0x2026)))
        << ecran->sesiune()->text().toStdString();
    EXPECT_EQ(
        QAccessible::queryAccessibleInterface(ecran->sesiune())->text(QAccessible::Description),
        texte[1]);
}

}  // namespace
}  // namespace velmora::ui
