/*
 * Checks the application's style sheet by its effect: style names are put on widgets, and the
 * tests then read painted pixels, font widths or the opacity effect. The sheet is set on the
 * shared application object, so it is applied before each test and cleared after it.
 */
#include "ui/shell/stil_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "ui/shell/tema_view.h"

namespace velmora::ui {
namespace {

class Stil : public ::testing::Test {
  protected:
    void SetUp() override { aplicaTema(*qApp); }
    void TearDown() override { qApp->setStyleSheet({}); }
};

// Polishing applies the sheet's rules first, and grab paints the widget without its being shown.
// Callers pick (14, 30) on a 120 by 60 button: mid-height near the left edge, to hit background
// beside the centred text.
QColor culoareLa(QWidget* widget, QPoint punct) {
    widget->ensurePolished();
    return widget->grab().toImage().pixelColor(punct);
}

TEST_F(Stil, StyleNamesPaintTheirPaletteColours) {
    struct Caz {
        QString stiluri, culoare;
    };
    for (const Caz& caz : {Caz{"masa masa-libera", "panou"}, Caz{"masa masa-ocupata", "ocupat"},
                           Caz{"btn-admin", "panou-deschis"}, Caz{"btn-adauga", "accent"},
                           Caz{"btn-minus", "pericol"}}) {
        QPushButton buton("x");
        buton.resize(120, 60);
        setStil(&buton, caz.stiluri);
        EXPECT_EQ(culoareLa(&buton, {14, 30}), QColor(culoare(caz.culoare)))
            << caz.stiluri.toStdString();
    }
}

TEST_F(Stil, ChangingAStyleAtRunTimeRepaints) {
    QPushButton buton("Masa 1");
    buton.resize(120, 60);
    setStil(&buton, "masa masa-libera");
    EXPECT_EQ(culoareLa(&buton, {14, 30}), QColor("#2d3748"));
    // Each call switches one name in the class property and leaves the others, so "masa" survives
    // both.
    comutaStil(&buton, "masa-libera", false);
    comutaStil(&buton, "masa-ocupata", true);
    EXPECT_EQ(buton.property("class").toString(), "masa masa-ocupata");
    EXPECT_TRUE(areStil(&buton, "masa"));
    EXPECT_EQ(culoareLa(&buton, {14, 30}), QColor("#dd6b20"));
}

TEST_F(Stil, SheetHasEveryPaletteNameFilledIn) {
    const QString foaie = foaieDeStil();
    EXPECT_FALSE(foaie.isEmpty());
    // Qt style sheets do not resolve var(), so any left over would be a palette name that was
    // never replaced.
    EXPECT_FALSE(foaie.contains("var(--"));
    EXPECT_TRUE(foaie.contains("#1a202c"));
}

TEST_F(Stil, LabelsSelectNothing) {
    std::unique_ptr<QLabel> label(eticheta("74,00 lei", "masa-detaliu"));
    EXPECT_EQ(label->textInteractionFlags(), Qt::NoTextInteraction);
    // A double click would select a word if the label allowed selection by mouse.
    QTest::mouseDClick(label.get(), Qt::LeftButton);
    EXPECT_FALSE(label->hasSelectedText());
}

TEST_F(Stil, FiguresUseEqualWidthDigits) {
    for (const char* stil : {"rand-suma", "linie-suma", "card-valoare"}) {
        std::unique_ptr<QLabel> label(eticheta("1.234,50 lei", stil));
        // The font set by the sheet reaches the label only once it is polished; measuring earlier
        // could use the default font.
        label->ensurePolished();
        QFontMetrics metrics(label->font());
        const int latime = metrics.horizontalAdvance('0');
        for (char cifra = '1'; cifra <= '9'; ++cifra) {
            EXPECT_EQ(metrics.horizontalAdvance(cifra), latime) << stil << cifra;
        }
    }
}

TEST_F(Stil, InactiveRowIsDimmedAndItsButtonsStillWork) {
    QWidget rand;
    auto* layout = new QHBoxLayout(&rand);
    auto* buton = new QPushButton("Activează");
    layout->addWidget(buton);
    rand.resize(300, 60);
    rand.show();
    setInactiv(&rand, true);
    auto* efect = qobject_cast<QGraphicsOpacityEffect*>(rand.graphicsEffect());
    ASSERT_NE(efect, nullptr);
    EXPECT_DOUBLE_EQ(efect->opacity(), 0.45);
    EXPECT_TRUE(areStil(&rand, "rand-inactiv"));
    QSignalSpy apasari(buton, &QPushButton::clicked);
    // The opacity effect changes only the painting and does not disable the row, so the click must
    // still get through.
    QTest::mouseClick(buton, Qt::LeftButton);
    EXPECT_EQ(apasari.count(), 1);
    setInactiv(&rand, false);
    EXPECT_EQ(rand.graphicsEffect(), nullptr);
    EXPECT_FALSE(areStil(&rand, "rand-inactiv"));
}

}  // namespace
}  // namespace velmora::ui
