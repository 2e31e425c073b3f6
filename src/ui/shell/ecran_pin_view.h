#pragma once

#include <QFrame>
#include <vector>

#include "ui/shell/autentificare_model.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace velmora::ui {

class TastaturaPin;

// The PIN screen (style "pin-ecran", objectName "ecranPin"), shown over the screen in use: the
// active people's names to tap, the typed digits as dots, a keypad, "Intră" and the message
// line. It only shows the model and passes taps to it.
class EcranPin : public QFrame {
    Q_OBJECT

  public:
    explicit EcranPin(AutentificareModel& model, QWidget* parent = nullptr);

    // Follows the model: names, chosen one, dots, buttons and message.
    void actualizeaza();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void refaNumele();

    AutentificareModel& model_;
    QVBoxLayout* nume_;
    std::vector<QPushButton*> butoaneNume_;
    QLabel* puncte_;
    QLabel* mesaj_;
    TastaturaPin* tastatura_;
    std::vector<RandPersoana> afisate_;
};

}  // namespace velmora::ui
