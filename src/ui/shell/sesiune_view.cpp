/*
 * Keeps one login state for the whole process and emits schimbata() only when seteaza() brings a
 * different value.
 */
#include "ui/shell/sesiune_view.h"

namespace velmora::ui {

SesiuneView& SesiuneView::instanta() {
    static SesiuneView sesiune;
    return sesiune;
}

void SesiuneView::seteaza(bool activa, const QString& utilizator) {
    if (activa == activa_ && utilizator == utilizator_) {
        return;
    }
    activa_ = activa;
    utilizator_ = utilizator;
    emit schimbata();
}

}  // namespace velmora::ui
