#pragma once

#include <QFrame>
#include <cstdint>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "ui/service/ecran_comanda_model.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace velmora::ui {

class GrilaAutoLayout;

// The order screen's "Mută produse" panel (objectName "mutare-bucati-panou"), in the products'
// place: the order's lines, each with the pieces chosen of it, on the left; on the right every
// other table to take them, then the taken tables whose order may come here ("Unește"), and
// "Renunță". Shown while the model has the panel open.
class PanouMutareBucatiView : public QFrame {
    Q_OBJECT

  public:
    explicit PanouMutareBucatiView(EcranComandaModel& model, QWidget* parent = nullptr);

    void actualizeaza();

  private:
    struct RandLinie {
        QPushButton* adauga;
        QLabel* alese;
        QPushButton* minus;
        QPushButton* toate;
    };
    void refaLiniile();
    void refaMesele();
    // A row's tap acts on its line as the model holds it then.
    void peLinie(std::int64_t id, void (EcranComandaModel::*fapta)(const LinieComanda&));

    EcranComandaModel& model_;
    QVBoxLayout* randuri_;
    GrilaAutoLayout* tinte_;
    QWidget* titluUnire_;
    GrilaAutoLayout* surse_;
    QPushButton* renunta_;
    std::map<std::int64_t, RandLinie> linii_;
    std::vector<QPushButton*> butoaneTinte_;
    std::vector<QPushButton*> butoaneSurse_;
    // What the rows and tiles were built from: rebuilt only when it changes.
    std::optional<std::vector<std::tuple<std::int64_t, std::int64_t, std::string>>> liniiAfisate_;
    std::optional<std::vector<RandMasa>> meseAfisate_;
};

}  // namespace velmora::ui
