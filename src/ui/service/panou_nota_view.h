#pragma once

#include <QFrame>
#include <vector>

#include "ui/service/ecran_comanda_model.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora::ui {

class FluxLayout;

// The order screen's note panel (objectName "nota-linie-panou"), in the products' place: the line,
// a button per note offered for its category, a field for a note of one's own, then "Salvează",
// "Fără notă", "Renunță" and the message. Shown while the model has the panel open.
class PanouNotaView : public QFrame {
    Q_OBJECT

  public:
    explicit PanouNotaView(EcranComandaModel& model, QWidget* parent = nullptr);

    void actualizeaza();

  private:
    void refaAlegerile(const PanouNota& panou);

    EcranComandaModel& model_;
    QLabel* titlu_;
    QWidget* alegeri_;
    FluxLayout* fluxAlegeri_;
    QLineEdit* text_;
    QPushButton* salveaza_;
    QPushButton* sterge_;
    QLabel* mesaj_;
    std::vector<QPushButton*> butoane_;
    const PanouNota* afisat_ = nullptr;
    std::size_t alegeriAfisate_ = 0;
};

}  // namespace velmora::ui
