#pragma once

#include "domain/catalog/rand_masa.h"
#include "ui/shell/buton_compus_view.h"

class QLabel;

namespace velmora::ui {

// A table's tile on the tables screen (objectName "masa-<id>"): its name over "liberă" or the
// open total, orange when occupied. A refresh shows the table's new state on the same widget, so
// a press in progress on it still ends in a tap, and the tap carries the row as last shown.
class TileMasa : public ButonCompus {
    Q_OBJECT

  public:
    explicit TileMasa(const RandMasa& masa, QWidget* parent = nullptr);

    void arata(const RandMasa& masa);
    const RandMasa& masa() const { return masa_; }

  private:
    RandMasa masa_;
    QLabel* nume_;
    QLabel* detaliu_;
};

}  // namespace velmora::ui
