#pragma once

#include <QSize>
#include <QString>
#include <optional>

class QWidget;

namespace velmora::ui {

// The off-screen picture of a screen asked for on the command line.
struct Captura {
    QString fisier;
    QSize marime{1280, 800};
    QString ecran = "mese";
    QString tab;  // a frame's tab ("nir"); empty for the first

    // Reads --screenshot FILE [--size WxH] [--screen NAME] [--tab ID]; nothing when
    // --screenshot is absent.
    // Throws std::invalid_argument with a message for a malformed option.
    static std::optional<Captura> dinArgumente(int argc, char** argv);

    // Draws the widget, with everything inside, into the PNG file.
    bool salveaza(QWidget* fereastra) const;
};

}  // namespace velmora::ui
