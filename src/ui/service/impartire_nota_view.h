#pragma once

#include <QFrame>

#include "ui/service/ecran_comanda_model.h"

class QLabel;
class QPushButton;

namespace velmora::ui {

class ImpartireEgalView;
class ImpartireProduseView;
class ImpartireSumaView;

// The order screen's split bill (objectName "impartire-panou"), in place of the products and the
// bill: a bar with "Împarte nota", the total, the three ways of dividing and "Renunță"; the way
// chosen; then the message line and, while it is asked, the question of a receipt. Shown while the
// order screen has it open.
class ImpartireNotaView : public QFrame {
    Q_OBJECT

  public:
    explicit ImpartireNotaView(EcranComandaModel& ecran, QWidget* parent = nullptr);

    void actualizeaza();

  private:
    QWidget* bara();
    QWidget* subsol();

    EcranComandaModel& ecran_;
    QLabel* total_ = nullptr;
    QPushButton* peProduse_ = nullptr;
    QPushButton* egal_ = nullptr;
    QPushButton* suma_ = nullptr;
    QPushButton* renunta_ = nullptr;
    ImpartireProduseView* produse_ = nullptr;
    ImpartireEgalView* egalView_ = nullptr;
    ImpartireSumaView* sumaView_ = nullptr;
    QLabel* eroare_ = nullptr;
    QWidget* intrebare_ = nullptr;
    QLabel* textIntrebare_ = nullptr;
    QPushButton* bonTiparit_ = nullptr;
    QPushButton* bonNetiparit_ = nullptr;
};

}  // namespace velmora::ui
