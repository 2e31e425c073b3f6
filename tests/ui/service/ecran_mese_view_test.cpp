/*
 * Drives the table-choosing screen through its public calls and real Qt mouse events, then reads
 * the result back from its child widgets. Most tests build a small fixture that applies the
 * application theme and records what the screen's callbacks report. The press-and-refresh test
 * instead puts the screen in the full window, over a model whose jobs run only when the test says
 * so. The last test replays a list of refreshes and compares each result with a newly built
 * screen. Sizes and positions are read only after the screen is shown, because they come from the
 * layout.
 */
#include "ui/service/ecran_mese_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <map>

#include "support/manual_executor.h"
#include "support/rand_masa_test.h"
#include "ui/shell/radacina_model.h"
#include "ui/shell/radacina_view.h"
#include "ui/shell/stil_view.h"
#include "ui/shell/tema_view.h"

namespace velmora::ui {
namespace {

using testing::masa;

// The callbacks capture this, so a fixture has to stay where it was built. The theme is a
// stylesheet on the shared application object, and the destructor clears it so that it does not
// reach the next test.
struct Ecran {
    Ecran() {
        aplicaTema(*qApp);
        ecran = std::make_unique<EcranMese>(EcranMese::Actiuni{
            [this](const RandMasa& rand) { alese.push_back(rand); },
            [this] { apasate.push_back("admin"); }, [this] { apasate.push_back("gestiune"); },
            [this] { apasate.push_back("rapoarte"); }});
    }
    ~Ecran() { qApp->setStyleSheet({}); }

    // Labels come back in child order, so comparing the list also checks that the name stands
    // before the state.
    QStringList texte(QWidget* tile) {
        QStringList rezultat;
        for (QLabel* label : tile->findChildren<QLabel*>()) {
            rezultat << label->text();
        }
        return rezultat;
    }

    std::unique_ptr<EcranMese> ecran;
    std::vector<RandMasa> alese;
    QStringList apasate;
};

TEST(EcranMese, TilesShowFreeOrOccupiedWithTheOpenTotal) {
    Ecran e;
    e.ecran->setMese({masa(1, "Masa 1", "Salon"), masa(2, "Masa 2", "Salon", 7, 7400),
                      masa(3, "Bar 1", "Bar", 9, 0)});
    struct Caz {
        std::int64_t id;
        QString stil;
        QStringList texte;
    };
    // Table 3 has order 9 with a total of 0 and must still look occupied: the state follows the
    // open order, not the amount. Amounts are in hundredths, so 7400 reads "74,00 lei".
    for (const Caz& caz : {Caz{1, "masa-libera", {"Masa 1", "liberă"}},
                           Caz{2, "masa-ocupata", {"Masa 2", "74,00 lei"}},
                           Caz{3, "masa-ocupata", {"Bar 1", "0,00 lei"}}}) {
        QPushButton* tile = e.ecran->tile(caz.id);
        ASSERT_NE(tile, nullptr);
        EXPECT_TRUE(areStil(tile, "masa"));
        EXPECT_TRUE(areStil(tile, caz.stil)) << caz.id;
        EXPECT_EQ(e.texte(tile), caz.texte);
        EXPECT_EQ(tile->accessibleName(), caz.texte.front());
    }
}

TEST(EcranMese, TileTapSelectsItsRow) {
    Ecran e;
    const std::vector<RandMasa> mese{masa(1, "Masa 1", "Salon"), masa(2, "Masa 2", "Salon", 4, 1)};
    e.ecran->setMese(mese);
    e.ecran->resize(1280, 800);
    e.ecran->show();
    QTest::mouseClick(e.ecran->tile(2), Qt::LeftButton);
    ASSERT_EQ(e.alese.size(), 1u);
    EXPECT_EQ(e.alese.front(), mese[1]);
    // A tap on the tile's texts is a tap on the tile.
    QTest::mouseClick(e.ecran->tile(1)->findChild<QLabel*>(), Qt::LeftButton);
    ASSERT_EQ(e.alese.size(), 2u);
    EXPECT_EQ(e.alese.back(), mese[0]);
}

TEST(EcranMese, TitleBarButtonsInOrder) {
    Ecran e;
    e.ecran->resize(1280, 800);
    e.ecran->show();
    QWidget* meniu = e.ecran->findChild<QWidget*>("meniu-principal");
    ASSERT_NE(meniu, nullptr);
    auto butoane = meniu->findChildren<QPushButton*>();
    // findChildren answers in child order, not screen order, so the buttons are sorted by x. The
    // clicks below then run from left to right, and the callbacks must be recorded in that same
    // order.
    std::sort(butoane.begin(), butoane.end(),
              [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
    QStringList texte;
    for (QPushButton* buton : butoane) {
        texte << buton->text();
        EXPECT_TRUE(areStil(buton, "btn-admin"));
        QTest::mouseClick(buton, Qt::LeftButton);
    }
    EXPECT_EQ(texte, (QStringList{"Rapoarte", "Gestiune", "⚙ Administrare"}));
    EXPECT_EQ(e.apasate, (QStringList{"rapoarte", "gestiune", "admin"}));
}

TEST(EcranMese, ZonesInOrderWithHeadingsInCapitals) {
    Ecran e;
    e.ecran->setMese({masa(0, "Bar 1", "Bar"), masa(1, "Masa 1", "Salon"),
                      masa(2, "Masa 2", "salon"), masa(3, "Bar 2", "Bar")});
    QStringList titluri;
    for (QLabel* label : e.ecran->findChildren<QLabel*>()) {
        // Only a title whose parent is a zone counts, which leaves out other labels. The
        // accessible name keeps the zone's text as given, so "Salon" and "salon" remain
        // distinguishable although both are displayed as "SALON".
        if (areStil(label, "titlu") && label->parentWidget() &&
            areStil(label->parentWidget(), "zona")) {
            titluri << label->accessibleName();
            EXPECT_EQ(label->text(), label->accessibleName().toUpper());
        }
    }
    EXPECT_EQ(titluri, (QStringList{"Bar", "Salon", "salon"}));
}

TEST(EcranMese, EmptyListShowsOnlyTheTitleBar) {
    Ecran e;
    e.ecran->setMese({});
    EXPECT_TRUE(e.ecran->findChildren<QPushButton*>(QRegularExpression("^masa-")).isEmpty());
    EXPECT_EQ(e.ecran->findChildren<QLabel*>().size(), 2);  // "Velmora", "Alege masa"
}

TEST(EcranMese, ThreeTablesInAWideWindowKeepTheirColumnWidth) {
    Ecran e;
    e.ecran->setMese(
        {masa(1, "Masa 1", "Salon"), masa(2, "Masa 2", "Salon"), masa(3, "Masa 3", "Salon")});
    e.ecran->resize(1920, 800);
    e.ecran->show();
    QApplication::processEvents();
    QWidget* grila = e.ecran->tile(1)->parentWidget();
    // As many columns of at least 140 as fit with gaps of 12; adding one gap to the width makes
    // every column cost 152. A grid 1880 wide gives 1892 / 152 = 12 columns, each (1880 - 132) /
    // 12 = 145 wide. Three tables must keep that width instead of stretching over the row.
    const int coloane = (grila->width() + 12) / (140 + 12);
    const int latime = (grila->width() - 12 * (coloane - 1)) / coloane;
    for (int id = 1; id <= 3; ++id) {
        EXPECT_EQ(e.ecran->tile(id)->width(), latime);
        EXPECT_GE(e.ecran->tile(id)->width(), 140);
        EXPECT_LT(e.ecran->tile(id)->width(), 2 * 140);
    }
    EXPECT_EQ(e.ecran->tile(2)->x() - e.ecran->tile(1)->x(), latime + 12);
    // Texts are never clipped by the tile's height.
    QPushButton* tile = e.ecran->tile(1);
    for (QLabel* label : tile->findChildren<QLabel*>()) {
        EXPECT_GE(label->height(), label->sizeHint().height());
    }
}

// The refresh of the overview lands between a finger's press on a tile and its release: the tile
// shows the table's new state and the release still opens that table.
TEST(EcranMese, APressOutlastsARefreshThatChangesTheTiles) {
    // Declared first, so destroyed last: the stylesheet is cleared only after the window and its
    // model are gone.
    struct Tema {
        Tema() { aplicaTema(*qApp); }
        ~Tema() { qApp->setStyleSheet({}); }
    } tema;
    testing::ManualExecutor executor;
    std::vector<RandMasa> mese{masa(1, "Masa 1", "Salon"), masa(2, "Masa 2", "Salon", 7, 7400),
                               masa(3, "Bar 1", "Bar")};
    // The reader holds mese by reference, so assigning new rows to it later changes what the next
    // refresh reads.
    RadacinaModel model(executor,
                        {[&mese] { return mese; }, [] { return std::vector<RandCategorie>{}; },
                         [] { return std::vector<RandProdus>{}; }});
    FabricaEcrane fabrica;
    fabrica.mese = fabricaEcranMese();
    RadacinaView fereastra(model, fabrica);
    fereastra.resize(1280, 800);
    fereastra.show();
    model.incarcaListe();
    executor.runAll();
    ASSERT_EQ(fereastra.numeEcran(), "mese");
    auto* ecran = qobject_cast<EcranMese*>(fereastra.ecranCurent());
    ASSERT_NE(ecran, nullptr);
    QApplication::processEvents();

    QPushButton* tile = ecran->tile(1);
    const QPoint unde = tile->mapTo(&fereastra, tile->rect().center());
    // The press goes to the window, not straight to the tile, so Qt itself chooses the receiver
    // and remembers it until the release at the same point. A tile replaced in between would lose
    // the tap.
    QTest::mousePress(fereastra.windowHandle(), Qt::LeftButton, {}, unde);
    ASSERT_TRUE(tile->isDown());

    // Another terminal opened an order on the pressed table, cashed table 2, removed the bar's
    // table and added one.
    mese = {masa(1, "Masa 1", "Salon", 9, 1250), masa(2, "Masa 2", "Salon"),
            masa(4, "Masa 4", "Salon")};
    model.reimprospateazaMese();
    executor.runAll();
    QApplication::processEvents();
    // Proves that the refresh reached the tile while it was still held down; otherwise the release
    // below would test nothing new.
    ASSERT_EQ(ecran->tile(1)->accessibleDescription().toStdString(), "12,50 lei");

    QTest::mouseRelease(fereastra.windowHandle(), Qt::LeftButton, {}, unde);
    EXPECT_EQ(fereastra.numeEcran().toStdString(), "comanda");
    ASSERT_TRUE(model.masaAleasa().has_value());
    EXPECT_EQ(*model.masaAleasa(), mese[0]);  // the table as it is now, with its order
    // Widgets handed to deleteLater are destroyed now, while the model and the theme still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Tables come, go, change name, state, place and zone from one refresh to the next: the screen
// updated in place looks exactly like one built afresh from the same rows, and a table that stays
// in its zone keeps its tile.
TEST(EcranMese, RefreshesUpdateTheTilesInPlace) {
    // Each step is applied on top of the one before it. The empty step leaves no earlier tiles to
    // compare, so the last step checks filling a screen that was emptied.
    const std::vector<std::vector<RandMasa>> pasi{
        {masa(1, "Masa 1"), masa(2, "Masa 2"), masa(3, "Masa 3"), masa(10, "Terasa 1", "Terasa"),
         masa(20, "Bar 1", "Bar")},
        // Orders opened and closed, a table renamed.
        {masa(1, "Masa 1 la geam"), masa(2, "Masa 2", "Salon", 5, 2350), masa(3, "Masa 3"),
         masa(10, "Terasa 1", "Terasa", 6, 0), masa(20, "Bar 1", "Bar", 8, 990)},
        // One table gone, one added first and one last, a new zone between, a zone emptied.
        {masa(0, "Masa 0"), masa(1, "Masa 1 la geam"), masa(3, "Masa 3", "Salon", 11, 400),
         masa(4, "Masa 4"), masa(30, "Grădină 1", "Grădină"), masa(20, "Bar 1", "Bar", 8, 1990)},
        // The zones and the tables inside them in another order; a table moved to another zone.
        {masa(20, "Bar 1", "Bar"), masa(3, "Masa 3", "Bar", 11, 400), masa(4, "Masa 4"),
         masa(1, "Masa 1 la geam"), masa(0, "Masa 0"), masa(30, "Grădină 1", "Grădină")},
        {},
        {masa(1, "Masa 1"), masa(20, "Bar 1", "Bar", 12, 100)},
    };
    for (const QSize marime : {QSize(1280, 800), QSize(1024, 700)}) {
        Ecran e;
        e.ecran->resize(marime);
        e.ecran->show();
        // QPointer turns null when its tile is destroyed, so a new tile that happens to get the
        // old address is not taken for the kept one.
        std::map<std::int64_t, std::pair<RandMasa, QPointer<QPushButton>>> inainte;
        for (std::size_t pas = 0; pas < pasi.size(); ++pas) {
            SCOPED_TRACE(::testing::Message()
                         << marime.width() << "x" << marime.height() << ", step " << pas);
            e.ecran->setMese(pasi[pas]);
            QApplication::processEvents();

            // Built without actions, since it is only drawn and read. It needs the same size as
            // the updated screen for the images to match pixel by pixel.
            EcranMese proaspat({});
            proaspat.setMese(pasi[pas]);
            proaspat.resize(marime);
            proaspat.show();
            QApplication::processEvents();
            EXPECT_TRUE(e.ecran->grab().toImage() == proaspat.grab().toImage());

            std::map<std::int64_t, std::pair<RandMasa, QPointer<QPushButton>>> acum;
            for (const RandMasa& rand : pasi[pas]) {
                QPushButton* tile = e.ecran->tile(rand.id);
                ASSERT_NE(tile, nullptr) << rand.id;
                EXPECT_EQ(tile->accessibleName().toStdString(), rand.nume);
                EXPECT_EQ(tile->accessibleDescription(),
                          proaspat.tile(rand.id)->accessibleDescription());
                const auto vechi = inainte.find(rand.id);
                // A table that changed zone is exempt, as table 3 is when it goes to "Bar" in step
                // 3; either a moved or a new tile is accepted there.
                if (vechi != inainte.end() && vechi->second.first.zona == rand.zona) {
                    EXPECT_EQ(vechi->second.second.data(), tile) << rand.id;
                }
                acum[rand.id] = {rand, tile};
            }
            for (const auto& [id, vechi] : inainte) {
                if (!acum.contains(id)) {
                    EXPECT_EQ(e.ecran->tile(id), nullptr) << id;
                }
            }
            // Counting by object name also finds leftover tiles that a lookup by table id would
            // not reveal.
            EXPECT_EQ(e.ecran->findChildren<QPushButton*>(QRegularExpression("^masa-")).size(),
                      static_cast<qsizetype>(pasi[pas].size()));
            inainte = std::move(acum);
        }
    }
}

}  // namespace
}  // namespace velmora::ui
