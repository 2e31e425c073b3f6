/*
 * Works out the popup's top left corner in global coordinates, pulls it into the screen's
 * available area, and only then shows it.
 */
#include "ui/reports/sub_camp_view.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace velmora::ui {

void arataSubCamp(QWidget* popup, const QWidget* camp) {
    // Comes first, as the corner is computed from the popup's final size: a popup 320 wide under a
    // field 200 wide starts at x = -120 in the field's coordinates.
    popup->adjustSize();
    QPoint colt = camp->mapToGlobal(QPoint(camp->width() - popup->width(), camp->height() + 6));
    if (const QScreen* ecran = camp->screen()) {
        const QRect zona = ecran->availableGeometry();
        colt.setX(std::clamp(colt.x(), zona.left(), zona.right() - popup->width()));
        colt.setY(std::min(colt.y(), zona.bottom() - popup->height()));
    }
    popup->move(colt);
    popup->show();
}

}  // namespace velmora::ui
