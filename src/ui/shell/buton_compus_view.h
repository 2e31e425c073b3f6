#pragma once

#include <QPushButton>

namespace velmora::ui {

// A button whose face is a layout of labels (a table tile, a product tile): it is sized by that
// layout, so its texts are never clipped. Give the layout the box's inset as its margins and set
// the labels transparent for mouse events, so the whole tile takes the tap.
class ButonCompus : public QPushButton {
    Q_OBJECT

  public:
    using QPushButton::QPushButton;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

}  // namespace velmora::ui
