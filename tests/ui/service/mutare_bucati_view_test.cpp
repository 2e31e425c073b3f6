// The "Mută produse" panel of the order screen: what it shows, the names a screen reader hears,
// and its taps reaching the database.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <filesystem>

#include "domain/catalog/liste_active.h"
#include "domain/comenzi/carte_comenzi.h"
#include "domain/comenzi/citeste_mese.h"
#include "support/manual_executor.h"
#include "support/test_host.h"
#include "ui/service/ecran_comanda_view.h"
#include "ui/shell/stil_view.h"
#include "ui/shell/tema_view.h"

namespace velmora::ui {
namespace {

// Drives the real order screen with mouse clicks by widget name, over a test database. SetUp seats
// an espresso order at the second table and opens the screen on the first, so the panel has a
// taken neighbour and free tables to offer. A click only queues the screen's work; the manual
// executor runs it inside apasa, so the checks that follow see the finished result. Widget names
// end in a line or table id, which is why the tests build them from the model and from
// citesteMese.
class MutareBucatiViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The application object outlives each test, so the theme is applied once per process.
        static bool temaAplicata = false;
        if (!temaAplicata) {
            aplicaTema(*qApp);
            temaAplicata = true;
        }
        std::vector<RandMasa> mese = citesteMese();
        // Read before the order below exists, so this copy still shows the table as free; the
        // tests use only its id and name.
        vecina_ = mese.at(1);
        std::int64_t comanda = deschideComanda(vecina_.id);
        adaugaProdus(comanda, 15, "Espresso", 900, 11);
        DateEcranComanda date;
        // Read a second time, after the espresso is added, so that the screen's list has the
        // neighbour as taken and offers the merge.
        date.mese = citesteMese();
        date.masa = date.mese.at(0);
        date.categorii = categoriiActive();
        date.produse = produseActive();
        date.onInapoi = [] {};
        ecran_ = std::make_unique<EcranComandaView>(executor_, date);
        ecran_->resize(1280, 800);
        ecran_->show();
        // Runs the work queued while the screen was built and shown; the first click needs its
        // order ready.
        executor_.runAll();
    }
    template <typename T = QPushButton>
    T* gaseste(const QString& nume) {
        // Lets pending layout and show events finish first, so visibility checks on the result are
        // current.
        QApplication::processEvents();
        T* widget = ecran_->findChild<T*>(nume);
        EXPECT_NE(widget, nullptr) << nume.toStdString();
        return widget;
    }
    void apasa(const QString& nume) {
        QPushButton* buton = gaseste(nume);
        // A hidden button ends this helper only, not the calling test, which goes on to its next
        // line.
        ASSERT_TRUE(buton->isVisible()) << nume.toStdString();
        QTest::mouseClick(buton, Qt::LeftButton);
        executor_.runAll();
        QApplication::processEvents();
    }
    // The stored id of the line at this position, as the suffix of its widget names. Ask again
    // after a move, since positions shift when a line leaves.
    QString linie(std::size_t index) {
        return QString::number(ecran_->model().linii().at(index).id);
    }
    // Saves the screen as a PNG into VELMORA_CAPTURI, when that folder is given.
    void captura(const std::string& nume, int latime, int inaltime) {
        const char* folder = std::getenv("VELMORA_CAPTURI");
        if (folder == nullptr) {
            return;
        }
        // The new size must pass through the event loop before the grab, or the picture could show
        // the old layout.
        ecran_->resize(latime, inaltime);
        QApplication::processEvents();
        std::filesystem::create_directories(folder);
        std::string cale = (std::filesystem::path(folder) / (nume + ".png")).string();
        EXPECT_TRUE(ecran_->grab().save(QString::fromStdString(cale)));
    }

    // Members are destroyed in reverse order: the screen goes first, while the executor it refers
    // to and the host are still alive.
    testing::TestHost host_;
    testing::ManualExecutor executor_;
    RandMasa vecina_;
    std::unique_ptr<EcranComandaView> ecran_;
};

TEST_F(MutareBucatiViewTest, ThePanelNamesEveryControlAndFigureAndMovesWhatIsChosen) {
    apasa("produs-1");
    apasa("produs-1");
    apasa("produs-1");
    apasa("produs-2");
    EXPECT_FALSE(gaseste<QWidget>("mutare-bucati-panou")->isVisible());
    apasa("muta-produse");
    EXPECT_TRUE(gaseste<QWidget>("mutare-bucati-panou")->isVisible());
    EXPECT_FALSE(gaseste<QWidget>("panou-produse")->isVisible());
    EXPECT_TRUE(gaseste<QWidget>("panou-nota")->isVisible());  // the bill stays in sight

    const QString pizza = linie(0);
    EXPECT_EQ(gaseste("mutare-adauga-" + pizza)->accessibleName(), "Pizza Margherita");
    EXPECT_EQ(gaseste("mutare-minus-" + pizza)->accessibleName(),
              "O bucată mai puțin din Pizza Margherita");
    EXPECT_EQ(gaseste("mutare-toate-" + pizza)->accessibleName(), "Toate: Pizza Margherita");
    // This pointer is read again after the taps below, so the label has to be updated in place
    // while pieces are chosen, not rebuilt.
    QLabel* alese = gaseste<QLabel>("mutare-alese-" + pizza);
    EXPECT_EQ(alese->accessibleName(), "Bucăți alese din Pizza Margherita");
    EXPECT_EQ(alese->accessibleDescription(), "0 din 3");
    EXPECT_FALSE(gaseste("mutare-minus-" + pizza)->isEnabled());
    apasa("mutare-adauga-" + pizza);
    apasa("mutare-adauga-" + pizza);
    apasa("mutare-toate-" + linie(1));
    EXPECT_EQ(alese->text(), "2 din 3");
    EXPECT_EQ(alese->accessibleDescription(), "2 din 3");

    // Every other table, free or taken, says what it holds; the taken one may be merged.
    const std::vector<RandMasa> mese = citesteMese();
    // The screen's own table is no target, so it has no button at all.
    EXPECT_EQ(ecran_->findChild<QPushButton*>("mutare-bucati-" + QString::number(mese[0].id)),
              nullptr);
    QPushButton* libera = gaseste("mutare-bucati-" + QString::number(mese[2].id));
    EXPECT_EQ(libera->accessibleName(), qs(mese[2].nume));
    EXPECT_EQ(libera->accessibleDescription(), "liberă");
    QPushButton* ocupata = gaseste("mutare-bucati-" + QString::number(vecina_.id));
    EXPECT_EQ(ocupata->accessibleName(), qs(vecina_.nume));
    // The espresso from SetUp: 900 in the database reads as 9,00 lei.
    EXPECT_EQ(ocupata->accessibleDescription(), "9,00 lei");
    EXPECT_EQ(gaseste("uneste-" + QString::number(vecina_.id))->accessibleName(),
              "Unește cu " + qs(vecina_.nume));
    // A free table has no order to bring here, so it gets no merge button.
    EXPECT_EQ(ecran_->findChild<QPushButton*>("uneste-" + QString::number(mese[2].id)), nullptr);
    for (QPushButton* buton :
         gaseste<QWidget>("mutare-bucati-panou")->findChildren<QPushButton*>()) {
        // What the accessibility bus carries: the name set, or else the visible text.
        QAccessibleInterface* interfata = QAccessible::queryAccessibleInterface(buton);
        ASSERT_NE(interfata, nullptr);
        EXPECT_FALSE(interfata->text(QAccessible::Name).isEmpty())
            << buton->objectName().toStdString();
    }
    captura("mutare-bucati-1280x800", 1280, 800);
    captura("mutare-bucati-1024x700", 1024, 700);
    // The captures may have left the window at 1024x700.
    ecran_->resize(1280, 800);

    // Two pizzas and the whole prosciutto line go to the free table; one pizza stays.
    apasa("mutare-bucati-" + QString::number(mese[2].id));
    // One pizza at 32,00 is left here. The target's 102,00 below is two pizzas, 64,00, plus the
    // prosciutto at 38,00.
    EXPECT_EQ(gaseste<QLabel>("total")->text(), "32,00 lei");
    ASSERT_EQ(ecran_->model().linii().size(), 1u);
    EXPECT_EQ(gaseste<QLabel>("mutare-alese-" + linie(0))->text(), "0 din 1");
    EXPECT_EQ(gaseste("mutare-bucati-" + QString::number(mese[2].id))->accessibleDescription(),
              "102,00 lei");
    // The move used up the choice, and with nothing chosen a table can't be tapped.
    EXPECT_FALSE(gaseste("mutare-bucati-" + QString::number(mese[2].id))->isEnabled());

    // Merging needs no chosen pieces: the neighbour's 9,00 joins the 32,00 here, giving 41,00, and
    // its merge button goes because its order has left.
    apasa("uneste-" + QString::number(vecina_.id));
    EXPECT_EQ(gaseste<QLabel>("total")->text(), "41,00 lei");
    EXPECT_EQ(ecran_->findChild<QPushButton*>("uneste-" + QString::number(vecina_.id)), nullptr);
    EXPECT_EQ(gaseste<QLabel>("eroare")->text(), "");
    apasa("renunta-mutare-bucati");
    EXPECT_TRUE(gaseste<QWidget>("panou-produse")->isVisible());
}

}  // namespace
}  // namespace velmora::ui
