#pragma once

#include <QFrame>
#include <vector>

#include "ui/service/ecran_casa_model.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace velmora::ui {

class TastareSumaView;

// Money put into the drawer or taken out (objectName "casa-miscare"): the reasons to choose from
// on the left ("motiv-<id>", the chosen one in "pin-aleasa"), the amount and its keypad, whose
// "Pune" or "Scoate" ("tasta-miscare") records it, on the right; "renunta-miscare" closes it.
// Shown while the model has the Intrare or Iesire panel open.
class MiscareCasaView : public QFrame {
    Q_OBJECT

  public:
    explicit MiscareCasaView(EcranCasaModel& model, QWidget* parent = nullptr);

    void actualizeaza();

  private:
    void refaMotivele();

    EcranCasaModel& model_;
    QLabel* titlu_;
    QLabel* faraMotive_;
    QVBoxLayout* motive_;
    TastareSumaView* suma_;
    QPushButton* renunta_;
    std::vector<QPushButton*> butoane_;
    std::vector<RandMotiv> afisate_;
};

}  // namespace velmora::ui
