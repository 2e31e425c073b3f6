/*
 * Takes a button's size hints from its layout when it has one, and otherwise from QPushButton's
 * own calculation.
 */
#include "ui/shell/buton_compus_view.h"

#include <QLayout>

namespace velmora::ui {

QSize ButonCompus::sizeHint() const {
    return layout() != nullptr ? layout()->sizeHint() : QPushButton::sizeHint();
}

QSize ButonCompus::minimumSizeHint() const {
    return layout() != nullptr ? layout()->minimumSize() : QPushButton::minimumSizeHint();
}

}  // namespace velmora::ui
