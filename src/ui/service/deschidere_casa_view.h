#pragma once

#include <QFrame>

#include "ui/service/ecran_casa_model.h"

namespace velmora::ui {

class TastareSumaView;

// Opening the drawer (objectName "casa-deschidere"): what to count, the float's field and the
// keypad whose "Deschide" opens the session. Shown while the drawer is closed and no other panel
// is open.
class DeschidereCasaView : public QFrame {
    Q_OBJECT

  public:
    explicit DeschidereCasaView(EcranCasaModel& model, QWidget* parent = nullptr);

    void actualizeaza();

  private:
    EcranCasaModel& model_;
    TastareSumaView* suma_;
};

}  // namespace velmora::ui
