#pragma once

#include <QFrame>
#include <cstdint>
#include <map>

#include "ui/service/ecran_casa_model.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora::ui {

// The blind count that closes the drawer (objectName "casa-numarare"): the cash as one amount
// ("camp-numerar") or as pieces per note and coin ("bucati-<value in bani>", with the running
// total "total-numerar"), chosen with "numarare-suma" and "numarare-bancnote"; the card
// terminal's batch total ("camp-card"); "confirma-inchiderea" and "renunta-inchiderea". Nothing
// the drawer should hold is ever drawn here.
class NumarareCasaView : public QFrame {
    Q_OBJECT

  public:
    explicit NumarareCasaView(EcranCasaModel& model, QWidget* parent = nullptr);

    void actualizeaza();

  private:
    QWidget* bancnote();
    void umple();

    EcranCasaModel& model_;
    QPushButton* oSuma_;
    QPushButton* peBancnote_;
    QWidget* randNumerar_;
    QWidget* grilaBancnote_;
    QWidget* randTotal_;
    QLineEdit* numerar_;
    std::map<std::int64_t, QLineEdit*> bucati_;
    QLabel* total_;
    QLineEdit* card_;
    QPushButton* confirma_;
    QPushButton* renunta_;
    std::uint64_t versiune_ = ~std::uint64_t{0};
};

}  // namespace velmora::ui
