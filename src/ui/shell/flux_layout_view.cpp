/*
 * Places items left to right at their preferred size and starts a new line when the next one would
 * pass the right edge. The same pass either measures or places, so the height reported for a width
 * agrees with what setGeometry then lays out at that width. The layout owns its items in insertion
 * order.
 */
#include "ui/shell/flux_layout_view.h"

#include <QWidget>
#include <algorithm>

namespace velmora::ui {

FluxLayout::FluxLayout(int spatiu, QWidget* parent) : QLayout(parent), spatiu_(spatiu) {
    setContentsMargins(0, 0, 0, 0);
}

FluxLayout::~FluxLayout() {
    // Deleting an item leaves its widget alone; that belongs to the parent widget.
    while (QLayoutItem* item = takeAt(0)) {
        delete item;
    }
}

void FluxLayout::addItem(QLayoutItem* item) {
    items_.append(item);
}

QLayoutItem* FluxLayout::itemAt(int index) const {
    return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* FluxLayout::takeAt(int index) {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

int FluxLayout::heightForWidth(int width) const {
    return aseaza(QRect(0, 0, width, 0), true);
}

QSize FluxLayout::minimumSize() const {
    // As narrow as the widest item: anything wider wraps.
    QSize size;
    for (const QLayoutItem* item : items_) {
        size = size.expandedTo(item->minimumSize());
    }
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

// The preferred size is one unwrapped line: widths and gaps summed, height of the tallest item.
QSize FluxLayout::sizeHint() const {
    int latime = 0;
    int inaltime = 0;
    for (const QLayoutItem* item : items_) {
        latime += item->sizeHint().width() + (latime > 0 ? spatiu_ : 0);
        inaltime = std::max(inaltime, item->sizeHint().height());
    }
    const QMargins m = contentsMargins();
    return {latime + m.left() + m.right(), inaltime + m.top() + m.bottom()};
}

void FluxLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    aseaza(rect, false);
}

int FluxLayout::aseaza(const QRect& rect, bool doarMasoara) const {
    const QRect zona = rect.marginsRemoved(contentsMargins());
    int x = zona.x();
    int y = zona.y();
    int inaltimeRand = 0;
    for (QLayoutItem* item : items_) {
        if (item->isEmpty()) {
            continue;
        }
        const QSize marime = item->sizeHint().boundedTo(QSize(zona.width(), QWIDGETSIZE_MAX));
        // The first item of a line never wraps, however wide. QRect::right() is x + width - 1,
        // hence the + 1. With width 500, gap 14 and items of 220, the second ends at 454 and the
        // third would end at 688, so it wraps.
        if (x > zona.x() && x + marime.width() > zona.right() + 1) {
            x = zona.x();
            y += inaltimeRand + spatiu_;
            inaltimeRand = 0;
        }
        if (!doarMasoara) {
            item->setGeometry(QRect(QPoint(x, y), marime));
        }
        x += marime.width() + spatiu_;
        inaltimeRand = std::max(inaltimeRand, marime.height());
    }
    return y + inaltimeRand - rect.y() + contentsMargins().bottom();
}

}  // namespace velmora::ui
