#pragma once

#include <QWidget>
#include <cstddef>

#include "ui/service/ecran_comanda_model.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace velmora::ui {

class TastaturaSuma;

// The split bill paid an amount at a time: on the left the amount typed on a keypad, its method,
// "Restul" and "Adaugă plata"; on the right the payments added (each can be taken off), what is
// left and "Încasează" once they add up. It draws the order screen's split bill while it is open.
class ImpartireSumaView : public QWidget {
    Q_OBJECT

  public:
    explicit ImpartireSumaView(EcranComandaModel& ecran, QWidget* parent = nullptr);

    void actualizeaza(const ImpartireNotaModel& model);

  private:
    void refaPlatile(const ImpartireNotaModel& model);
    template <typename Fapta>
    void peModel(Fapta fapta);

    EcranComandaModel& ecran_;
    QLabel* tastat_ = nullptr;
    TastaturaSuma* tastatura_ = nullptr;
    QPushButton* numerar_ = nullptr;
    QPushButton* card_ = nullptr;
    QPushButton* restul_ = nullptr;
    QPushButton* adauga_ = nullptr;
    QWidget* lista_ = nullptr;
    QVBoxLayout* randuri_ = nullptr;
    std::vector<QPushButton*> scoate_;
    std::vector<PlataBon> afisate_;
    bool afisat_ = false;
    QLabel* rest_ = nullptr;
    QPushButton* incaseaza_ = nullptr;
};

}  // namespace velmora::ui
