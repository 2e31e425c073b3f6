/*
 * Arranges items row by row in equal columns whose number follows from the available width.
 * Measuring and placing share one routine, aseaza, so heightForWidth and setGeometry agree on
 * columns and row heights. Items fill the cells in insertion order, and the layout owns them but
 * leaves their widgets alone, except in goleste.
 */
#include "ui/shell/grila_auto_layout_view.h"

#include <QWidget>
#include <algorithm>

namespace velmora::ui {

GrilaAutoLayout::GrilaAutoLayout(int latimeMinima, int spatiu, QWidget* parent,
                                 bool restrangeColoaneGoale)
    : QLayout(parent),
      latimeMinima_(latimeMinima),
      spatiu_(spatiu),
      restrangeColoaneGoale_(restrangeColoaneGoale) {
    setContentsMargins(0, 0, 0, 0);
}

GrilaAutoLayout::~GrilaAutoLayout() {
    while (QLayoutItem* item = takeAt(0)) {
        delete item;
    }
}

int GrilaAutoLayout::coloanePentru(int latime) const {
    // n columns need n * minimum + (n - 1) * gap, so adding one gap to the width makes it a plain
    // division. With minimum 200 and gap 10, a width of 620 gives 630 / 210 = 3 columns, while 619
    // gives 2.
    int coloane = std::max(1, (latime + spatiu_) / (latimeMinima_ + spatiu_));
    // Without the empty check the count would drop to 0, and aseaza divides by it.
    if (restrangeColoaneGoale_ && !items_.isEmpty()) {
        coloane = std::min<int>(coloane, static_cast<int>(items_.size()));
    }
    return coloane;
}

void GrilaAutoLayout::addItem(QLayoutItem* item) {
    items_.append(item);
}

QLayoutItem* GrilaAutoLayout::itemAt(int index) const {
    return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* GrilaAutoLayout::takeAt(int index) {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

void GrilaAutoLayout::goleste() {
    while (QLayoutItem* item = takeAt(0)) {
        // The widget is deleted at once, not later, so this must not be called from a signal of a
        // widget inside the grid.
        delete item->widget();
        delete item;
    }
}

int GrilaAutoLayout::heightForWidth(int width) const {
    return aseaza(QRect(0, 0, width, 0), true);
}

// Only one column's width and one row's height are required: reporting the height of the
// one-column arrangement would make a scroll area around the grid grow to that height.
QSize GrilaAutoLayout::minimumSize() const {
    int inalt = 0;
    for (QLayoutItem* item : items_) {
        inalt = std::max(inalt, item->minimumSize().height());
    }
    const QMargins margini = contentsMargins();
    return {latimeMinima_ + margini.left() + margini.right(),
            inalt + margini.top() + margini.bottom()};
}

QSize GrilaAutoLayout::sizeHint() const {
    const QMargins margini = contentsMargins();
    // The preferred width covers one to four columns: six items with minimum 200 and gap 10 ask
    // for 4 * 200 + 3 * 10 = 830, plus margins.
    const int coloane = std::clamp<int>(static_cast<int>(items_.size()), 1, 4);
    const int latime = coloane * latimeMinima_ + (coloane - 1) * spatiu_;
    return {latime + margini.left() + margini.right(),
            heightForWidth(latime + margini.left() + margini.right())};
}

void GrilaAutoLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    aseaza(rect, false);
}

int GrilaAutoLayout::aseaza(const QRect& rect, bool doarMasoara) const {
    const QRect zona = rect.marginsRemoved(contentsMargins());
    const int coloane = coloanePentru(zona.width());
    // Integer division leaves a remainder unused at the right: 640 wide with three columns and gap
    // 10 gives 620 / 3 = 206, and 2 px stay free. The floor of 1 guards against a width smaller
    // than the gaps or margins.
    const int latimeColoana = std::max(1, (zona.width() - (coloane - 1) * spatiu_) / coloane);
    int y = zona.y();
    for (int inceput = 0; inceput < items_.size(); inceput += coloane) {
        const int sfarsit = std::min<int>(inceput + coloane, static_cast<int>(items_.size()));
        int inaltimeRand = 0;
        for (int i = inceput; i < sfarsit; ++i) {
            QLayoutItem* item = items_.at(i);
            const int inalt = item->hasHeightForWidth() ? item->heightForWidth(latimeColoana)
                                                        : item->sizeHint().height();
            // Text that wraps is measured at the real column width, and an item's minimum height
            // still holds if that is larger.
            inaltimeRand = std::max({inaltimeRand, inalt, item->minimumSize().height()});
        }
        if (!doarMasoara) {
            for (int i = inceput; i < sfarsit; ++i) {
                const int x = zona.x() + (i - inceput) * (latimeColoana + spatiu_);
                items_.at(i)->setGeometry(QRect(x, y, latimeColoana, inaltimeRand));
            }
        }
        // The gap goes between rows, not after the last one, so the measured height has no
        // trailing space.
        y += inaltimeRand + (sfarsit < items_.size() ? spatiu_ : 0);
    }
    const QMargins margini = contentsMargins();
    return y - zona.y() + margini.top() + margini.bottom();
}

}  // namespace velmora::ui
