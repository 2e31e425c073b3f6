#include "ui/service/ecran_mese_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "support/rand_masa_test.h"
#include "ui/shell/stil_view.h"
#include "ui/shell/tema_view.h"

namespace velmora::ui {
namespace {

using testing::masa;

struct Ecran {
    Ecran() {
        aplicaTema(*qApp);
        ecran = std::make_unique<EcranMese>(EcranMese::Actiuni{
            [this](const RandMasa& rand) { alese.push_back(rand); },
            [this] { apasate.push_back("admin"); }, [this] { apasate.push_back("gestiune"); },
            [this] { apasate.push_back("rapoarte"); }});
    }
    ~Ecran() { qApp->setStyleSheet({}); }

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

}  // namespace
}  // namespace velmora::ui
