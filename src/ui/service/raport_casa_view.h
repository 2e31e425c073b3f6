#pragma once

#include <QFrame>
#include <cstdint>
#include <optional>

#include "domain/casa/sesiune_casa.h"

class QGridLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace velmora::ui {

// A shift report on screen (objectName "casa-raport"): its number, terminal and period, then,
// after a close, expected, counted and the difference per method ("asteptat-<metoda>",
// "numarat-<metoda>", "diferenta-<metoda>"), and the report's sections as labelled amounts, with
// "tipareste-raport". Every figure is read by what it is.
class RaportCasaView : public QFrame {
    Q_OBJECT

  public:
    explicit RaportCasaView(QWidget* parent = nullptr);

    // Draws `raport` (again only when it is another one); `cuComparatie` puts the count's outcome
    // first, as the close that has just been confirmed shows it.
    void arata(const RaportPastrat& raport, bool cuComparatie);
    // The print button follows the screen's model.
    void setTiparire(bool poateTipari, bool seTipareste);

  signals:
    void tipareste();

  private:
    void construieste(const RaportPastrat& raport, bool cuComparatie);

    QLabel* titlu_;
    QLabel* perioada_;
    QPushButton* tipareste_;
    QVBoxLayout* continut_;
    std::optional<std::int64_t> afisat_;
    bool cuComparatie_ = false;
};

}  // namespace velmora::ui
