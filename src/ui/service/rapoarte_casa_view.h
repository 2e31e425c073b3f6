#pragma once

#include <QFrame>
#include <vector>

#include "ui/service/ecran_casa_model.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace velmora::ui {

// The reports kept on this terminal, newest first (objectName "casa-rapoarte"): a row each
// ("raport-<id>") with its number and time, "arata-<id>" to see it and "retipareste-<id>" to
// print the same paper again.
class RapoarteCasaView : public QFrame {
    Q_OBJECT

  public:
    explicit RapoarteCasaView(EcranCasaModel& model, QWidget* parent = nullptr);

    void actualizeaza();

  private:
    void refaLista();

    EcranCasaModel& model_;
    QLabel* gol_;
    QVBoxLayout* randuri_;
    std::vector<QPushButton*> retiparesc_;
    std::vector<std::int64_t> afisate_;
    bool citite_ = false;
};

}  // namespace velmora::ui
