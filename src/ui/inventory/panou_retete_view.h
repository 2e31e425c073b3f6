#pragma once

#include <QFrame>
#include <cstdint>
#include <memory>

#include "ui/inventory/panou_retete.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace velmora::ui {

// The "Rețete" tab's panel: one box with the heading, the explanation, the message line, the
// product choice and, while a product is chosen, its recipe list and the add row. Interactive
// widgets are named: "camp-produs", "camp-ingredient", "camp-cantitate", "btn-adauga-reteta",
// "linie-<ingredient id>" with "scoate-<ingredient id>", "reteta-goala", "mesaj".
class PanouReteteView : public QFrame {
    Q_OBJECT

  public:
    explicit PanouReteteView(Executor& executor, QWidget* parent = nullptr);
    ~PanouReteteView() override;

    PanouRetete& model() { return *model_; }

  private:
    void actualizeaza();
    void umpleProduse();
    void umpleIngrediente();
    void construiesteLinii();

    std::unique_ptr<PanouRetete> model_;
    QLabel* mesaj_;
    QComboBox* produs_;
    QWidget* reteta_;  // the list and the add row, shown while a product is chosen
    QVBoxLayout* linii_;
    QComboBox* ingredient_;
    QLineEdit* cantitate_;
    std::uint64_t versiuneListe_ = ~std::uint64_t{0};
    std::uint64_t versiune_ = ~std::uint64_t{0};
};

}  // namespace velmora::ui
