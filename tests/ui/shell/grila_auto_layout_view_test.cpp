/*
 * Checks the column count, item positions and heights that a wrapping grid layout computes from a
 * minimum column width and a 12 px gap. The fixture lays out 50 px high buttons without showing a
 * window, and the tests read back their geometry. Expected values follow from whole-pixel division
 * of the width left after the gaps.
 */
#include "ui/shell/grila_auto_layout_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QWidget>

namespace velmora::ui {
namespace {

// A container of `n` fixed-height items laid out at the given width.
struct Grila {
    Grila(int n, int latimeMinima, bool restrange, int latime) {
        layout = new GrilaAutoLayout(latimeMinima, 12, &container, restrange);
        for (int i = 0; i < n; ++i) {
            auto* item = new QPushButton(QString::number(i));
            item->setFixedHeight(50);
            item->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            layout->addWidget(item);
            items.push_back(item);
        }
        container.resize(latime, layout->heightForWidth(latime));
        // The container is never shown, so the geometry is applied directly to place the items
        // before a test reads them.
        layout->setGeometry(QRect(0, 0, latime, layout->heightForWidth(latime)));
    }
    QWidget container;
    GrilaAutoLayout* layout;
    std::vector<QPushButton*> items;
};

TEST(GrilaAutoLayout, ColumnsStayEvenWithTooFewItems) {
    // 1280 px at 140 px minimum and 12 px gaps: eight columns of 149 px.
    Grila grila(3, 140, false, 1280);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(grila.items[i]->width(), 149);
        EXPECT_EQ(grila.items[i]->x(), i * (149 + 12));
        EXPECT_EQ(grila.items[i]->y(), 0);
    }
}

TEST(GrilaAutoLayout, CollapsedVariantSharesTheWholeWidth) {
    // Six columns of 180 px would fit, but the four items share the width: (1280 - 36) / 4 = 311
    // px each.
    Grila grila(4, 180, true, 1280);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(grila.items[i]->width(), (1280 - 3 * 12) / 4);
    }
    // QRect::right() is x + width - 1, hence the + 1.
    EXPECT_EQ(grila.items[3]->geometry().right() + 1, 1280);
}

TEST(GrilaAutoLayout, WrapsIntoRowsAndReportsItsHeight) {
    struct Caz {
        int items, latime, coloane, inaltime;
    };
    // At 300 px two columns fit, since 2 * 140 + 12 = 292, so ten items take five rows. A width
    // below the minimum still gives one column, and no items give height 0.
    for (const Caz& caz : {Caz{10, 1280, 8, 112}, Caz{10, 300, 2, 5 * 50 + 4 * 12},
                           Caz{1, 100, 1, 50}, Caz{0, 1280, 8, 0}}) {
        Grila grila(caz.items, 140, false, caz.latime);
        EXPECT_EQ(grila.layout->coloanePentru(caz.latime), caz.coloane) << caz.latime;
        EXPECT_EQ(grila.layout->heightForWidth(caz.latime), caz.inaltime) << caz.items;
    }
    Grila grila(10, 140, false, 300);
    // Index 9 falls in row 4, column 1: y is 248 and x is 144 + 12 = 156.
    EXPECT_EQ(grila.items[9]->y(), 4 * 62);
    EXPECT_EQ(grila.items[9]->x(), (300 - 12) / 2 + 12);
}

TEST(GrilaAutoLayout, MinimumSizeIsOneItemNotOneColumn) {
    Grila grila(20, 140, false, 1280);
    EXPECT_EQ(grila.layout->minimumSize(), QSize(140, 50));
}

}  // namespace
}  // namespace velmora::ui
