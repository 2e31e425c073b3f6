#pragma once

#include <QString>
#include <cstdint>

class QFrame;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace velmora::ui {

// The frame every back-office and inventory panel is drawn in, so their tops line up tab to tab.

// Gives the panel the style "admin-tab" and its column, with no margins or gaps: what goes in it
// brings its own spacing.
QVBoxLayout* coloanaPanou(QFrame* panou);

// The actions row above a list (style "admin-actiuni", 12 above what follows) with its add button
// "btn-adauga", added to the panel's column.
QPushButton* randAdauga(const QString& text, QVBoxLayout* coloana, QWidget* panou);

// A place in the panel's column into which a form box is put while its form is open.
QVBoxLayout* locFormular(QVBoxLayout* coloana, QWidget* panou);

// True when the part the view drew at version `desenata` is behind the model's `acum`; the part
// then counts as drawn at `acum`. The view rebuilds a part only when its version moved, so what
// the user is typing is never redrawn under their fingers.
inline bool deRedesenat(std::uint64_t& desenata, std::uint64_t acum) {
    if (desenata == acum) {
        return false;
    }
    desenata = acum;
    return true;
}

}  // namespace velmora::ui
