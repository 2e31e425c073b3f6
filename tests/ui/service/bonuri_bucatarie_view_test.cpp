// The kitchen tickets as staff see them: a note given to a line from the order screen, and the
// top bar's count of tickets waiting for a person, which opens the tickets panel over any screen.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "domain/baza_sql.h"
#include "domain/bucatarie/actiuni_bon.h"
#include "domain/bucatarie/note_predefinite.h"
#include "domain/bucatarie/trimitere_bucatarie.h"
#include "domain/catalog/liste_active.h"
#include "domain/comenzi/carte_comenzi.h"
#include "domain/comenzi/citeste_mese.h"
#include "domain/setari.h"
#include "support/captura_marimi.h"
#include "support/manual_executor.h"
#include "support/test_host.h"
#include "ui/service/ecran_comanda_view.h"
#include "ui/service/ecran_mese_view.h"
#include "ui/service/panou_bonuri_view.h"
#include "ui/shell/radacina_view.h"
#include "ui/shell/stare_bonuri_view.h"
#include "ui/shell/tema_view.h"

namespace velmora::ui {
namespace {

using nlohmann::json;

// Work handed to executor_ waits until a test calls runAll(), so the tests alternate between a
// click, runAll() to carry out what the click asked for, and processEvents() to let the widgets
// catch up.
class BonuriBucatarieView : public ::testing::Test {
  protected:
    // The flag is static because qApp outlives each fixture object: the theme goes on before the
    // first test of the process and stays for the later ones.
    void SetUp() override {
        static bool temaAplicata = false;
        if (!temaAplicata) {
            aplicaTema(*qApp);
            temaAplicata = true;
        }
    }

    // Pending events are handled first, so a button that was just shown or redrawn is found in its
    // present state. The search goes through all descendants of parinte by exact object name, so
    // passing a row instead of the screen narrows it to that row. The click may only queue a job;
    // the caller still has to run the executor.
    static void clic(QWidget* parinte, const QString& nume) {
        QApplication::processEvents();
        auto* buton = parinte->findChild<QPushButton*>(nume);
        // A failed ASSERT leaves only this helper. The failure is recorded, but the calling test
        // continues with its next line.
        ASSERT_NE(buton, nullptr) << nume.toStdString();
        ASSERT_TRUE(buton->isVisible()) << nume.toStdString();
        QTest::mouseClick(buton, Qt::LeftButton);
    }

    testing::TestHost host_;
    testing::ManualExecutor executor_;
};

TEST_F(BonuriBucatarieView, ANoteChosenForALineShowsUnderItAndKeepsTheLineApart) {
    // Both notes exist before the screen is built. The panel numbers its note buttons from zero,
    // so "nota1" below is the second one saved.
    salveazaNotaPredefinita({0, 1, "în sânge", 1}, std::nullopt);
    salveazaNotaPredefinita({0, 1, "fără ceapă", 2}, std::nullopt);
    DateEcranComanda date;
    date.mese = citesteMese();
    date.masa = date.mese.at(0);
    date.categorii = categoriiActive();
    date.produse = produseActive();
    date.onInapoi = [] {};
    EcranComandaView ecran(executor_, date);
    ecran.resize(1280, 800);
    ecran.show();
    executor_.runAll();
    clic(&ecran, "produs-1");
    executor_.runAll();
    // The row's object name is made from the id of the line, so the model is asked for its lines
    // before the row can be looked up.
    const std::vector<LinieComanda> linii = ecran.model().linii();
    ASSERT_EQ(linii.size(), 1u);
    QWidget* rand = ecran.findChild<QWidget*>("linie-" + QString::number(linii[0].id));
    ASSERT_NE(rand, nullptr);
    clic(rand, "nota-linie");
    executor_.runAll();
    QApplication::processEvents();
    QWidget* panou = ecran.findChild<QWidget*>("nota-linie-panou");
    ASSERT_TRUE(panou->isVisible());
    // The note panel takes the place of the products while it is open, and saving stays disabled
    // until something has been chosen.
    EXPECT_FALSE(ecran.findChild<QWidget*>("panou-produse")->isVisible());
    EXPECT_FALSE(panou->findChild<QPushButton*>("salveaza-nota")->isEnabled());
    clic(panou, "nota1");  // "fără ceapă"
    executor_.runAll();
    // Choosing a preset copies its text into the edit field and marks the button as chosen through
    // its accessible description. Nothing is saved until "salveaza-nota" is clicked.
    EXPECT_EQ(panou->findChild<QLineEdit*>("nota-text")->text(), "fără ceapă");
    EXPECT_EQ(panou->findChild<QPushButton*>("nota1")->accessibleDescription(), "aleasă");
    testing::capturaLaAmbeleMarimi(&ecran, "nota-linie");
    clic(panou, "salveaza-nota");
    executor_.runAll();
    QApplication::processEvents();
    EXPECT_FALSE(panou->isVisible());
    // The line is read again from the database, so this proves the note was stored and not merely
    // shown.
    EXPECT_EQ(citesteLinii(*ecran.model().comandaId()).at(0).nota, "fără ceapă");
    QLabel* nota = ecran.findChild<QLabel*>("linie-nota");
    ASSERT_NE(nota, nullptr);
    EXPECT_EQ(nota->text(), "fără ceapă");

    // The same product tapped again is a line of its own, without the note.
    clic(&ecran, "produs-1");
    executor_.runAll();
    // Had the tap been merged into the line with the note, there would be one line with quantity 2
    // instead of two lines with quantity 1.
    ASSERT_EQ(ecran.model().linii().size(), 2u);
    EXPECT_EQ(ecran.model().linii()[1].nota, "");
    EXPECT_EQ(ecran.model().linii()[1].cantitate, 1);
}

TEST_F(BonuriBucatarieView, TheBarCountsTicketsWaitingForAPersonAndOpensThePanel) {
    scrieSetare(kImprimantaBucatarieAdresa, "127.0.0.1:9");
    // Each table gets an order with a single piece, and each send must yield one ticket. The
    // updates that follow rely on these two tickets having ids 1 and 2.
    for (std::int64_t masa : {2, 5}) {
        const std::int64_t comanda = deschideComanda(masa);
        adaugaProdus(comanda, 1, "Pizza Margherita", 3200, 11);
        ASSERT_EQ(trimiteLaBucatarie(comanda, "Masa " + std::to_string(masa), "Salon"), 1);
    }
    // As the print worker leaves them: one failed, one unconfirmed.
    bazaDeDate().execute(
        "UPDATE bonuri_bucatarie SET stare = 'esuat', mesaj = 'Nu mă pot conecta la imprimanta "
        "127.0.0.1:9: Connection refused (os error 111)' WHERE id = 1");
    bazaDeDate().execute(
        "UPDATE bonuri_bucatarie SET stare = 'neconfirmat', mesaj = 'Imprimanta 127.0.0.1:9 nu a "
        "confirmat bonul; poate a ieșit, poate nu. Niciun răspuns în 3 s.' WHERE id = 2");

    // Declared before the view, so it is destroyed after it.
    RadacinaModel model(executor_);
    FabricaEcrane fabrica;
    fabrica.mese = fabricaEcranMese();
    // The factory returns a bare pointer. The panel is found later among the descendants of
    // radacina, so Qt's parent and child ownership deletes it.
    fabrica.panouBonuri = [this] { return new PanouBonuriView(executor_); };
    RadacinaView radacina(model, fabrica);
    radacina.resize(1280, 800);
    radacina.show();
    model.incarcaListe();
    // The instance is shared by the whole process while executor_ belongs to this fixture, which
    // is why the test ends with opreste().
    StareBonuriView::instanta().porneste(executor_);
    executor_.runAll();
    QApplication::processEvents();
    auto* indicator = radacina.findChild<QPushButton*>("bonuriBucatarie");
    ASSERT_NE(indicator, nullptr);
    EXPECT_TRUE(indicator->isVisible());
    // Two tickets are waiting: the failed one and the unconfirmed one both count.
    EXPECT_EQ(indicator->text(), "Bonuri bucătărie: 2");
    EXPECT_EQ(indicator->accessibleName(), "Bonuri bucătărie: 2");
    testing::capturaLaAmbeleMarimi(&radacina, "bonuri-indicator");

    clic(&radacina, "bonuriBucatarie");
    executor_.runAll();
    QApplication::processEvents();
    auto* panou = radacina.findChild<PanouBonuriView*>("panou-bonuri");
    ASSERT_NE(panou, nullptr);
    ASSERT_TRUE(panou->isVisible());
    QWidget* esuat = panou->findChild<QWidget*>("bon-1");
    QWidget* neconfirmat = panou->findChild<QWidget*>("bon-2");
    ASSERT_NE(esuat, nullptr);
    ASSERT_NE(neconfirmat, nullptr);
    EXPECT_EQ(esuat->findChild<QLabel*>("bon-stare")->text(), "Eșuat");
    EXPECT_EQ(neconfirmat->findChild<QLabel*>("bon-stare")->text(), "Neconfirmat");
    // An unconfirmed ticket offers no blind retry: reprint or "A ieșit".
    QStringList actiuni;
    for (QPushButton* buton : neconfirmat->findChildren<QPushButton*>()) {
        actiuni << buton->text();
    }
    // The whole list is compared, so an extra button, a missing one or a different order fails the
    // test.
    EXPECT_EQ(actiuni, (QStringList{"Retipărește", "A ieșit", "Altă stație", "Anulează"}));
    testing::capturaLaAmbeleMarimi(&radacina, "bonuri-panou");

    // "A ieșit": the pieces count as sent, the count drops by one.
    clic(neconfirmat, "actiune-" + QString::number(static_cast<int>(ActiuneBon::ATiparit)));
    executor_.runAll();
    EXPECT_EQ(panou->findChild<QLabel*>("bonuri-mesaj")->text(), "");
    // The count is asked for again explicitly. The job then has to run and the events be handled
    // before the indicator shows 2 - 1 = 1, the failed ticket still waiting.
    StareBonuriView::instanta().numara();
    executor_.runAll();
    QApplication::processEvents();
    EXPECT_EQ(indicator->text(), "Bonuri bucătărie: 1");
    // The order is reached through ticket 2. It held one piece, so confirming the ticket must
    // leave one piece sent.
    EXPECT_EQ(bazaDeDate().select("SELECT cantitate_trimisa FROM comenzi_linii WHERE comanda_id = "
                                  "(SELECT comanda_id FROM bonuri_bucatarie WHERE id = 2)"),
              json::parse(R"([{"cantitate_trimisa":1}])"));

    // "Altă stație" offers the stations under the ticket.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the rows drawn before
    // The row is looked up anew instead of through esuat, because the redraw may have deleted the
    // widget that pointer named. The button's name carries the numeric value of the enum, so it
    // follows any renumbering of ActiuneBon.
    clic(panou->findChild<QWidget*>("bon-1"),
         "actiune-" + QString::number(static_cast<int>(ActiuneBon::AltaStatie)));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_NE(panou->findChild<QWidget*>("alege-statia"), nullptr);
    clic(panou, "inchide-bonuri");
    // A widget released with deleteLater() stays findable until its DeferredDelete event is
    // delivered, so the event is sent before checking that the panel is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(radacina.findChild<PanouBonuriView*>("panou-bonuri"), nullptr);
    StareBonuriView::instanta().opreste();
}

}  // namespace
}  // namespace velmora::ui
