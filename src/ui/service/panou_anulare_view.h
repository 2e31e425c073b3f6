#pragma once

#include <QFrame>
#include <vector>

#include "ui/service/ecran_comanda_model.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace velmora::ui {

class TastaturaPin;

// The order screen's reason panel (objectName "anulare-panou"), in the products' place: the
// piece, a button per reason, and for someone without the right the approvers' names, the
// typed digits as dots and a keypad whose action is "Scoate"; then "Renunță" and the message.
// Shown while the model has the panel open.
class PanouAnulareView : public QFrame {
    Q_OBJECT

  public:
    explicit PanouAnulareView(EcranComandaModel& model, QWidget* parent = nullptr);

    void actualizeaza();

  private:
    void refaListele(const PanouAnulare& panou);

    EcranComandaModel& model_;
    QLabel* titlu_;
    QVBoxLayout* motive_;
    QWidget* aprobare_;
    QVBoxLayout* aprobatori_;
    QLabel* puncte_;
    TastaturaPin* tastatura_;
    QPushButton* scoate_;
    QLabel* mesaj_;
    std::vector<QPushButton*> butoaneMotive_;
    std::vector<QPushButton*> butoaneAprobatori_;
    const PanouAnulare* afisat_ = nullptr;  // the panel whose lists are drawn
    std::size_t motiveAfisate_ = 0;
    std::size_t aprobatoriAfisati_ = 0;
};

}  // namespace velmora::ui
