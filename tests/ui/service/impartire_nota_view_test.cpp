/*
 * Drives the real order screen through its widgets, found by object name, with mouse clicks and
 * key presses, and checks what is visible, enabled and read out by a screen reader. `comanda` has
 * to run before the split bill is used: it fills the order and keeps the line ids that the piece
 * buttons carry in their names. `apasa` finishes the work a tap starts, while `atinge` leaves it
 * queued so the state during a payment can be seen. Leaving for the tables is observed through the
 * `inapoi_` counter.
 */
#include "ui/service/impartire_nota_view.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "domain/baza_sql.h"
#include "domain/catalog/liste_active.h"
#include "domain/comenzi/carte_comenzi.h"
#include "domain/comenzi/citeste_mese.h"
#include "domain/setari.h"
#include "support/captura_marimi.h"
#include "support/manual_executor.h"
#include "support/test_host.h"
#include "ui/service/ecran_comanda_view.h"
#include "ui/shell/tema_view.h"

namespace velmora::ui {
namespace {

// The order screen of "Masa 1" on the demo data with 2 × Pizza Margherita and Cola 0.33l, its
// split bill opened from "Împarte nota".
class ImpartireNotaViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The theme is set on the application object, which outlives the fixture, so one
        // application serves all the tests of the process.
        static bool temaAplicata = false;
        if (!temaAplicata) {
            aplicaTema(*qApp);
            temaAplicata = true;
        }
        // Cashing writes its receipt into this folder, so the setting has to be in place before a
        // payment.
        scrieSetare(kFolderBonFiscal, host_.scratch("fiscal").string());
        DateEcranComanda date;
        date.mese = citesteMese();
        date.masa = date.mese.at(0);
        date.categorii = categoriiActive();
        date.produse = produseActive();
        date.onInapoi = [this] { ++inapoi_; };
        ecran_ = std::make_unique<EcranComandaView>(executor_, date);
        ecran_->resize(1280, 800);
        ecran_->show();
        executor_.runAll();
    }

    template <typename T = QPushButton>
    T* gaseste(const QString& nume) {
        QApplication::processEvents();  // widgets added since are shown and laid out
        T* widget = ecran_->findChild<T*>(nume);
        // A function that returns a value cannot use ASSERT, so a missing widget is recorded as a
        // failure under its name and null is returned.
        EXPECT_NE(widget, nullptr) << nume.toStdString();
        return widget;
    }
    // A click on a disabled button does nothing, so visibility and enabled state are asserted
    // first; otherwise a lost tap would only show up later as a wrong total.
    void apasa(const QString& nume) {
        QPushButton* buton = gaseste(nume);
        ASSERT_TRUE(buton->isVisible()) << nume.toStdString();
        ASSERT_TRUE(buton->isEnabled()) << nume.toStdString();
        QTest::mouseClick(buton, Qt::LeftButton);
        executor_.runAll();
    }
    // A tap whose work is left waiting.
    void atinge(const QString& nume) {
        // Skips the enabled check of `apasa`, so it can also tap a disabled button to show that
        // nothing happens.
        QTest::mouseClick(gaseste(nume), Qt::LeftButton);
        QApplication::processEvents();
    }
    void comanda(int cola = 1) {
        apasa("produs-1");
        apasa("produs-1");
        // The cola's button must be visible for `apasa`, so its category is opened first.
        apasa("categorie-7");
        for (int i = 0; i < cola; ++i) {
            apasa("produs-20");
        }
        // Read after the taps' jobs have run, when the lines are stored and have ids. They are
        // kept as text because they are appended to object names such as "bucata-0-" plus the id.
        for (const LinieComanda& linie : citesteLinii(*ecran_->model().comandaId())) {
            (linie.produs_id == 1 ? pizza_ : cola_) = QString::number(linie.id);
        }
    }
    // What a screen reader reads for the widget: "name | description".
    static std::string citit(QWidget* widget) {
        // Qt owns the interface it returns, so it is not deleted here.
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
        return (iface->text(QAccessible::Name) + " | " + iface->text(QAccessible::Description))
            .toStdString();
    }

    testing::TestHost host_;
    testing::ManualExecutor executor_;
    // Declared after the host and the executor, so the screen is destroyed while both still exist.
    std::unique_ptr<EcranComandaView> ecran_;
    int inapoi_ = 0;
    QString pizza_;
    QString cola_;
};

// Pieces moved into two parts and the first part paid by card: the split bill takes the whole
// width, reads as it shows, and what the model disables is disabled.
TEST_F(ImpartireNotaViewTest, PiecesIntoPartsAndAPaidPart) {
    EXPECT_FALSE(gaseste("imparte-nota")->isEnabled());
    // Two pizzas and three colas: 64,00 + 30,00 = 94,00 lei.
    comanda(3);
    apasa("imparte-nota");
    EXPECT_TRUE(gaseste<QWidget>("impartire-panou")->isVisible());
    EXPECT_FALSE(gaseste<QWidget>("panou-produse")->isVisible());
    EXPECT_FALSE(gaseste<QWidget>("panou-nota")->isVisible());

    // The number in the name is where the piece is now, 0 being the undivided ones. Part 1 is
    // chosen at the start, so one pizza goes there and 94,00 - 32,00 = 62,00 lei stay undivided.
    // The description tells where the next tap would send the piece.
    apasa("bucata-0-" + pizza_);
    EXPECT_EQ(citit(gaseste("bucata-1-" + pizza_)), "1× Pizza Margherita | Înapoi la neîmpărțite");
    EXPECT_EQ(citit(gaseste("bucata-0-" + pizza_)), "1× Pizza Margherita | În partea 1");
    EXPECT_EQ(citit(gaseste<QLabel>("parte-1-total")), "Total partea 1 | 32,00 lei");
    EXPECT_EQ(citit(gaseste<QLineEdit>("parte-1-bacsis")), "Bacșiș partea 1 | 0,00");
    EXPECT_EQ(citit(gaseste<QLabel>("neimpartit-total")), "Total neîmpărțit | 62,00 lei");
    EXPECT_EQ(citit(gaseste("toate-0-" + cola_)), "Toate: Cola 0.33l | În partea 1");
    EXPECT_TRUE(gaseste("parte-1-antet")->isChecked());
    // Choosing part 2 changes the target of the next taps: it receives the second pizza and one
    // cola, which leaves two colas undivided.
    apasa("parte-2-antet");
    EXPECT_TRUE(gaseste("parte-2-antet")->isChecked());
    apasa("bucata-0-" + pizza_);
    apasa("bucata-0-" + cola_);
    EXPECT_EQ(gaseste("bucata-0-" + cola_)->accessibleName(), "2× Cola 0.33l");
    QLineEdit* bacsis = gaseste<QLineEdit>("parte-1-bacsis");
    bacsis->setFocus();
    QTest::keyClicks(bacsis, "5");
    // Return hands the typed tip to the model; once part 1 is paid the field shows it as "5,00".
    QTest::keyClick(bacsis, Qt::Key_Return);
    executor_.runAll();

    // The payment stays queued, so the loop sees the screen while it runs: the other part, adding
    // a part, changing the mode and leaving are all blocked, not just the tapped button.
    atinge("parte-1-card");
    for (const char* oprit : {"parte-1-card", "parte-1-numerar", "parte-2-card", "parti-plus",
                              "renunta-impartire", "mod-egal"}) {
        EXPECT_FALSE(gaseste(oprit)->isEnabled()) << oprit;
    }
    atinge("parte-1-card");  // disabled: nothing more runs
    executor_.runAll();
    EXPECT_EQ(gaseste<QLabel>("parte-1-stare")->text(), "Plătită — Card");
    EXPECT_TRUE(gaseste<QLabel>("parte-1-stare")->isVisible());
    for (const char* oprit :
         {"parte-1-antet", "parte-1-card", "parte-1-numerar", "mod-egal", "mod-suma"}) {
        EXPECT_FALSE(gaseste(oprit)->isEnabled()) << oprit;
    }
    EXPECT_FALSE(gaseste<QLineEdit>("parte-1-bacsis")->isEnabled());
    EXPECT_EQ(gaseste<QLineEdit>("parte-1-bacsis")->text(), "5,00");
    EXPECT_TRUE(gaseste("parte-2-card")->isEnabled());
    testing::capturaLaAmbeleMarimi(ecran_.get(), "impartire-produse");

    // Back on the bill, "Încasează" opens the split bill again: the rest is paid by parts.
    apasa("renunta-impartire");
    EXPECT_TRUE(gaseste<QWidget>("panou-nota")->isVisible());
    EXPECT_FALSE(gaseste<QWidget>("impartire-panou")->isVisible());
    apasa("incaseaza");
    EXPECT_TRUE(gaseste<QWidget>("impartire-panou")->isVisible());
    // Part 1 is paid, so both remaining colas go to part 2, which now holds 32,00 + 30,00 = 62,00
    // lei.
    apasa("toate-0-" + cola_);
    EXPECT_EQ(gaseste<QLabel>("neimpartite-explicatie")->text(), "Toate produsele sunt împărțite.");
    // Paying the last open part closes the order, and the screen goes back to the tables once.
    apasa("parte-2-numerar");
    EXPECT_EQ(inapoi_, 1);
}

// Equal shares with a card and a tip, then amounts typed on the keypad that add up and close the
// order.
TEST_F(ImpartireNotaViewTest, EqualSharesAndAmounts) {
    comanda();
    apasa("imparte-nota");
    apasa("mod-egal");
    EXPECT_FALSE(gaseste<QWidget>("impartire-produse")->isVisible());
    // Two shares are the fewest allowed, so minus starts disabled.
    EXPECT_FALSE(gaseste("cote-minus")->isEnabled());
    apasa("cote-plus");
    EXPECT_EQ(gaseste("mod-egal")->text(), "În 3 părți egale");
    EXPECT_TRUE(gaseste("mod-egal")->isChecked());
    // 7400 bani in 3 shares is 2466 with 2 left over; the first two shares take one more ban each,
    // so the third pays 24,66 lei.
    EXPECT_EQ(citit(gaseste<QLabel>("cote-regula")),
              "Regula împărțirii | 2 × 24,67 lei + 1 × 24,66 lei");
    EXPECT_EQ(citit(gaseste<QLabel>("cota-3-suma")), "Partea 3 | 24,66 lei");
    // The row for a fourth share already exists and is only hidden, which is why it can be found.
    EXPECT_FALSE(gaseste<QWidget>("cota-4")->isVisible());
    apasa("cota-3-card");
    EXPECT_TRUE(gaseste("cota-3-card")->isChecked());
    EXPECT_FALSE(gaseste("cota-3-numerar")->isChecked());
    QLineEdit* bacsis = gaseste<QLineEdit>("cota-3-bacsis");
    bacsis->setFocus();
    QTest::keyClicks(bacsis, "3,5");
    gaseste("cota-1-numerar")->setFocus();  // the field loses the focus: the tip is taken
    QApplication::processEvents();
    // The tip is shown beside the order's total and does not change it; "3,5" is read as 3,50 lei.
    EXPECT_EQ(gaseste<QLabel>("cote-de-incasat")->text(),
              "De încasat: 74,00 lei + bacșiș 3,50 lei");
    testing::capturaLaAmbeleMarimi(ecran_.get(), "impartire-egal");

    apasa("mod-suma");
    for (const char* tasta : {"tasta-5", "tasta-0"}) {
        apasa(tasta);
    }
    EXPECT_EQ(gaseste<QLabel>("suma-tastata")->text(), "50 lei");
    // 74,00 - 50,00 leaves 24,00 lei, so cashing stays disabled until a further payment covers the
    // rest.
    apasa("suma-adauga");
    EXPECT_EQ(citit(gaseste<QLabel>("suma-rest")), "Rest | 24,00 lei");
    EXPECT_FALSE(gaseste("incaseaza-sume")->isEnabled());
    EXPECT_EQ(gaseste("scoate-plata-1")->accessibleName(), "Scoate plata 1");
    // Fills in exactly the 24,00 lei left; adding it brings the rest to zero, which closes the
    // keypad and enables cashing.
    apasa("suma-restul");
    apasa("suma-adauga");
    EXPECT_FALSE(gaseste("tasta-1")->isEnabled());  // nothing left to pay
    EXPECT_FALSE(gaseste("suma-adauga")->isEnabled());
    // Left queued to show that a running payment can be neither started again nor left; the return
    // to the tables comes only after the jobs run.
    atinge("incaseaza-sume");
    EXPECT_FALSE(gaseste("incaseaza-sume")->isEnabled());
    EXPECT_FALSE(gaseste("renunta-impartire")->isEnabled());
    executor_.runAll();
    EXPECT_EQ(inapoi_, 1);
}

}  // namespace
}  // namespace velmora::ui
