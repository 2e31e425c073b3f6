/*
 * Drives the cash drawer screen through real mouse clicks and key presses on named widgets, over a
 * test host's database. The fixture holds the host, a manual executor and the view. A click only
 * queues work, and pas() then runs the queue and lets Qt settle, so each assertion sees a finished
 * state. Helpers build on one another: tasteaza() presses digits through apasa(), and oTura()
 * plays a whole shift. The tests check that the blind count gives no expected figure away, that
 * controls and amounts have accessible names, and that the sessions setting shows or hides the
 * drawer's entry points.
 */
#include "ui/service/ecran_casa_view.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTest>

#include "domain/comenzi/carte_comenzi.h"
#include "domain/comenzi/plata.h"
#include "domain/personal/autentificare.h"
#include "domain/personal/personal.h"
#include "domain/personal/texte_personal.h"
#include "domain/sesiune.h"
#include "domain/setari.h"
#include "host/terminal_name.h"
#include "support/captura_marimi.h"
#include "support/manual_executor.h"
#include "support/test_host.h"
#include "ui/backoffice/panou_motive_view.h"
#include "ui/backoffice/panouri_admin_view.h"
#include "ui/service/buton_casa_view.h"
#include "ui/service/ecran_mese_view.h"
#include "ui/shell/cadru_taburi_view.h"
#include "ui/shell/radacina_model.h"
#include "ui/shell/radacina_view.h"
#include "ui/shell/tema_view.h"

namespace velmora::ui {
namespace {

// Everything a person or a screen reader can read off a widget.
QStringList texte(const QWidget* widget) {
    // The accessible name and description come first for any widget, because a figure could leak
    // through them while the visible text stays clean.
    QStringList toate{widget->accessibleName(), widget->accessibleDescription()};
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        toate << label->text();
    } else if (const auto* buton = qobject_cast<const QAbstractButton*>(widget)) {
        toate << buton->text();
    } else if (const auto* camp = qobject_cast<const QLineEdit*>(widget)) {
        toate << camp->text() << camp->placeholderText();
    }
    return toate;
}

// The drawer's screen on the real database, themed, with sessions turned on.
class EcranCasaViewTest : public ::testing::Test {
  protected:
    // The terminal name and the setting are in place before deschide() builds the view. "Casa 1"
    // comes back later in the report's "Terminal Casa 1" line.
    void SetUp() override {
        aplicaTema(*qApp);
        setenv(host::kTerminalVariable, "Casa 1", 1);
        scrieSetare(kSesiuniCasa, kSetarePornita);
    }
    // The view goes first, and its deferred deletes are flushed while the executor and host still
    // exist. The rest undoes process-wide state (stylesheet, environment variable, signed-in user,
    // authentication switch) that would otherwise carry over into the next test.
    void TearDown() override {
        view_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qApp->setStyleSheet({});
        unsetenv(host::kTerminalVariable);
        seteazaUtilizator(std::nullopt);
        seteazaAutentificareActiva(false);
    }

    void deschide() {
        view_ = std::make_unique<EcranCasaView>(executor_);
        view_->resize(1280, 800);
        view_->show();
        pas();
    }
    // The order matters: the queued jobs run first, then widgets they marked with deleteLater()
    // are destroyed, then the remaining events are handled. Without the middle step findChildren()
    // could still return widgets of a panel that was just replaced.
    void pas() {
        executor_.runAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    // The one shown, where panels hidden meanwhile have one of that name too (the keypads).
    template <typename T = QWidget>
    T* widget(const QString& nume) {
        // Falls back to the first hidden match, so a caller can still examine a widget that is not
        // shown. Null comes back, with a recorded failure, only when no child has that name.
        const QList<T*> gasite = view_->findChildren<T*>(nume);
        for (T* gasit : gasite) {
            if (gasit->isVisible()) {
                return gasit;
            }
        }
        EXPECT_FALSE(gasite.isEmpty()) << nume.toStdString();
        return gasite.isEmpty() ? nullptr : gasite.front();
    }
    // A failed ASSERT here returns from this helper only; the calling test goes on. Checking
    // visible and enabled first keeps a click that would do nothing from passing unnoticed.
    void apasa(const QString& nume) {
        auto* buton = widget<QPushButton>(nume);
        ASSERT_NE(buton, nullptr);
        ASSERT_TRUE(buton->isVisible() && buton->isEnabled()) << nume.toStdString();
        QTest::mouseClick(buton, Qt::LeftButton);
        pas();
    }
    // One click per digit on the keypad: "100" presses cifra1, cifra0 and cifra0, with the queue
    // run after each.
    void tasteaza(const QString& cifre) {
        for (QChar c : cifre) {
            apasa(QString("cifra") + c);
        }
    }
    void scrie(const QString& camp, const QString& text) {
        QTest::keyClicks(widget<QLineEdit>(camp), text);
    }
    // Goes straight to the domain functions, not through the drawer's screen, so the sale reaches
    // the drawer by way of the database. Prices are in bani: 3200 is 32,00 lei.
    void incaseaza(std::int64_t masa, std::int64_t pretBani, const char* mod) {
        const std::int64_t comanda = deschideComanda(masa);
        adaugaProdus(comanda, 1, "Pizza Margherita", pretBani, 11);
        ASSERT_TRUE(
            incaseazaComanda(comanda, "Masa " + std::to_string(masa), mod, std::nullopt).incasata);
    }
    // A float of 100 lei, a cash and a card sale and 50 lei put in: the drawer should hold
    // 182,00 lei and the card batch 42,00 lei.
    void oTura() {
        // The cash side adds up as 100 + 32 + 50 = 182,00 lei. The 42,00 lei sale is paid by card
        // and stays out of the drawer.
        deschide();
        tasteaza("100");
        apasa("tasta-deschide");
        incaseaza(1, 3200, "numerar");
        incaseaza(2, 4200, "card");
        apasa("casa-intrare");
        apasa("motiv-2");
        tasteaza("50");
        apasa("tasta-miscare");
        ASSERT_EQ(widget<QLabel>("casa-mesaj")->text().toStdString(),
                  "Intrare înregistrată: 50,00 lei.");
    }
    // Every visible control has a name, and every amount shown says what it is.
    void verificaNumele(const char* unde) {
        SCOPED_TRACE(unde);
        // Anchored at both ends, so it picks labels that are nothing but an amount, such as "-2,00
        // lei", and passes over sentences that contain one.
        static const QRegularExpression suma("^[+-]?\\d+,\\d\\d lei$");
        for (QWidget* w : view_->findChildren<QWidget*>()) {
            if (!w->isVisible()) {
                continue;
            }
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
            const QString nume = iface->text(QAccessible::Name);
            if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w)) {
                EXPECT_FALSE(nume.isEmpty()) << w->objectName().toStdString();
            }
            if (auto* label = qobject_cast<QLabel*>(w);
                label && suma.match(label->text()).hasMatch()) {
                // Qt uses a label's own text as its accessible name when none was set, so a name
                // equal to the text means nobody named the figure.
                EXPECT_NE(nume, label->text()) << "an amount without what it is";
                EXPECT_FALSE(nume.isEmpty());
                EXPECT_EQ(iface->text(QAccessible::Description), label->text());
            }
        }
    }

    // Members are destroyed in reverse order, so the view goes before the executor it was given,
    // and the host goes last.
    testing::TestHost host_;
    testing::ManualExecutor executor_;
    std::unique_ptr<EcranCasaView> view_;
};

// The count never shows what the drawer should hold; only "Confirmă" does, once, with the
// difference per method.
TEST_F(EcranCasaViewTest, TheCountShowsNoExpectedFigureUntilItIsConfirmed) {
    autentifica(adaugaPersoana({"Ana Popescu", rol::kAdministrator}, "1111"), "1111");
    oTura();
    EXPECT_TRUE(widget<QLabel>("casa-deschisa")->text().startsWith("Deschisă de Ana Popescu\nla "));
    apasa("casa-inchide");
    EXPECT_TRUE(widget("casa-numarare")->isVisible());
    apasa("numarare-bancnote");
    // The field names carry the value in bani: 100 + 50 + 20 + 10 = 180 lei, two short of the
    // 182,00 expected. The card count of 40 is also two short, of 42,00.
    scrie("bucati-10000", "1");
    scrie("bucati-5000", "1");
    scrie("bucati-2000", "1");
    scrie("bucati-1000", "1");
    scrie("camp-card", "40");
    pas();
    EXPECT_EQ(widget<QLabel>("total-numerar")->text(), "180,00 lei");
    // Hidden widgets are searched too, so an expected figure prepared early on an unseen panel
    // also fails the test.
    for (QWidget* w : view_->findChildren<QWidget*>()) {
        for (const QString& text : texte(w)) {
            EXPECT_FALSE(text.contains("182,00") || text.contains("42,00"))
                << w->objectName().toStdString() << ": " << text.toStdString();
        }
    }
    testing::capturaLaAmbeleMarimi(view_.get(), "casa-numarare");

    auto* confirma = widget<QPushButton>("confirma-inchiderea");
    // The two clicks come with no pas() between them. The first must disable the button at once,
    // so the second queues nothing and a single closing is pending.
    QTest::mouseClick(confirma, Qt::LeftButton);
    QTest::mouseClick(confirma, Qt::LeftButton);
    EXPECT_EQ(executor_.pendingJobs(), 1u);
    EXPECT_FALSE(confirma->isEnabled());
    pas();
    struct Caz {
        const char* nume;
        QString text;
    };
    // Each difference is counted minus expected: 180 - 182 and 40 - 42 both give -2,00.
    for (const Caz& caz :
         {Caz{"asteptat-numerar", "182,00 lei"}, Caz{"numarat-numerar", "180,00 lei"},
          Caz{"diferenta-numerar", "-2,00 lei"}, Caz{"asteptat-card", "42,00 lei"},
          Caz{"numarat-card", "40,00 lei"}, Caz{"diferenta-card", "-2,00 lei"}}) {
        EXPECT_EQ(widget<QLabel>(caz.nume)->text(), caz.text) << caz.nume;
    }
    EXPECT_EQ(widget<QLabel>("asteptat-numerar")->accessibleName(), "Numerar: Așteptat");
    EXPECT_EQ(widget<QLabel>("casa-raport-titlu")->text(), "Raport Z nr. 1");
    EXPECT_TRUE(widget<QLabel>("casa-raport-perioada")->text().startsWith("Terminal Casa 1 · "));
    EXPECT_TRUE(widget<QPushButton>("tipareste-raport")->isEnabled());
    testing::capturaLaAmbeleMarimi(view_.get(), "casa-raport");
}

TEST_F(EcranCasaViewTest, EveryControlAndFigureHasAName) {
    // Walks the screen from state to state and checks names at each stop, since verificaNumele()
    // looks only at widgets visible at that moment.
    deschide();
    verificaNumele("closed");
    tasteaza("100");
    apasa("tasta-deschide");
    verificaNumele("open");
    EXPECT_EQ(widget<QLabel>("casa-fond")->accessibleName(), "Fond inițial");
    EXPECT_EQ(widget<QLabel>("casa-fond")->accessibleDescription(), "100,00 lei");
    apasa("casa-iesire");
    apasa("motiv-1");
    EXPECT_EQ(widget<QPushButton>("motiv-1")->accessibleName(), "Plată furnizor");
    // The chosen reason is announced in the description, so the selection does not depend on
    // seeing how the button is drawn.
    EXPECT_EQ(widget<QPushButton>("motiv-1")->accessibleDescription(), "ales");
    verificaNumele("money out");
    apasa("casa-raport-x");
    verificaNumele("X report");
    apasa("casa-rapoarte");
    verificaNumele("kept reports");
    apasa("casa-inchide");
    verificaNumele("count by amount");
    apasa("numarare-bancnote");
    EXPECT_EQ(widget<QLineEdit>("bucati-50")->accessibleName(), "Bucăți de 50 bani");
    verificaNumele("count by notes");
    // The piece counts are left blank. apasa() asserts that the button is enabled, so this also
    // checks that blank counts do not block the closing.
    scrie("camp-card", "0");
    apasa("confirma-inchiderea");
    verificaNumele("Z");
}

// With sessions off the tables screen and the back office are as they were; with them on, "Casa"
// opens the drawer over the tables, whose tiles are then out of reach until "← Mese".
TEST_F(EcranCasaViewTest, OffMeansTheTablesAndTheBackOfficeAsBefore) {
    auto fabrica =
        fabricaEcranMese([this](QWidget* ecran) { return new ButonCasaView(executor_, ecran); });
    for (const bool pornite : {false, true}) {
        SCOPED_TRACE(pornite);
        // The setting is written before the screens are built, and both passes build new ones, so
        // neither pass depends on a live screen noticing the change.
        scrieSetare(kSesiuniCasa, pornite ? kSetarePornita : "");
        std::unique_ptr<QWidget> mese(fabrica({}));
        mese->resize(1280, 800);
        mese->show();
        pas();
        // The button is present in both passes; only its visibility follows the setting.
        auto* casa = mese->findChild<ButonCasaView*>("casa");
        ASSERT_NE(casa, nullptr);
        EXPECT_EQ(casa->isVisible(), pornite);
        if (pornite) {
            QTest::mouseClick(casa, Qt::LeftButton);
            pas();
            ASSERT_NE(casa->ecranCasa(), nullptr);
            EXPECT_EQ(casa->ecranCasa()->geometry(), mese->rect());
            // Only direct children are searched, because the open drawer screen lies inside the
            // same window and a scroll area within it must not be taken for the tables.
            auto* tablele = mese->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
            EXPECT_FALSE(tablele->isVisible());
            QTest::mouseClick(casa->ecranCasa()->findChild<QPushButton*>("inapoi"), Qt::LeftButton);
            pas();
            EXPECT_EQ(casa->ecranCasa(), nullptr);
            EXPECT_TRUE(tablele->isVisible());
        }

        // The model and the factory are declared before the window that uses them, so the window
        // is destroyed first.
        RadacinaModel radacina(executor_);
        FabricaEcrane ecrane;
        inregistreazaPanouriAdmin(ecrane, executor_);
        RadacinaView fereastra(radacina, ecrane);
        fereastra.resize(1280, 800);
        fereastra.show();
        radacina.onAdmin();
        pas();
        auto* cadru = qobject_cast<CadruTaburi*>(fereastra.ecranCurent());
        ASSERT_NE(cadru, nullptr);
        EXPECT_EQ(cadru->butonTab("motive-casa")->isVisible(), pornite);
        if (pornite) {
            cadru->butonTab("motive-casa")->click();  // scrolled out of sight at first
            pas();
            EXPECT_NE(qobject_cast<PanouMotiveView*>(cadru->panouCurent()), nullptr);
            EXPECT_NE(cadru->panouCurent()->findChild<QWidget*>("rand-2"), nullptr);
        }
    }
}

}  // namespace
}  // namespace velmora::ui
