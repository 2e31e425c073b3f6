#pragma once

#include <QWidget>
#include <vector>

#include "ui/service/ecran_comanda_model.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora::ui {

// The split bill in equal shares: how many (− / +), the rule the amounts follow, one row per
// share with its amount, its method (Numerar / Card) and its tip, what is cashed in all, and
// "Încasează" for the one receipt. It draws the order screen's split bill while it is open.
class ImpartireEgalView : public QWidget {
    Q_OBJECT

  public:
    explicit ImpartireEgalView(EcranComandaModel& ecran, QWidget* parent = nullptr);

    void actualizeaza(const ImpartireNotaModel& model);

  private:
    struct RandCota {
        QFrame* rand;
        QLabel* suma;
        QPushButton* numerar;
        QPushButton* card;
        QLineEdit* bacsis;
    };

    RandCota randCota(int cota, QWidget* parent);
    template <typename Fapta>
    void peModel(Fapta fapta);

    EcranComandaModel& ecran_;
    QPushButton* minus_ = nullptr;
    QLabel* numar_ = nullptr;
    QPushButton* plus_ = nullptr;
    QLabel* regula_ = nullptr;
    std::vector<RandCota> cote_;
    QLabel* deIncasat_ = nullptr;
    QPushButton* incaseaza_ = nullptr;
};

}  // namespace velmora::ui
