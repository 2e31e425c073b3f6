#pragma once

#include <QFrame>
#include <cstdint>
#include <memory>

#include "ui/inventory/panou_nir.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace velmora::ui {

// The "NIR" tab's panel: one box with the heading, the message line, the number and supplier
// fields, one group of fields per entry row and the buttons. Interactive widgets are named:
// "camp-numar", "camp-furnizor", "rand-<n>" (from 0) with "ingredient-<n>", "cantitate-<n>",
// "pret-<n>", "btn-rand-nou", "btn-salveaza-nir", "mesaj".
class PanouNirView : public QFrame {
    Q_OBJECT

  public:
    explicit PanouNirView(Executor& executor, QWidget* parent = nullptr);
    ~PanouNirView() override;

    PanouNir& model() { return *model_; }

  private:
    void actualizeaza();
    void construiesteRanduri();

    std::unique_ptr<PanouNir> model_;
    QLabel* mesaj_;
    QLineEdit* numar_;
    QLineEdit* furnizor_;
    QVBoxLayout* randuri_;
    QPushButton* salveaza_;
    std::uint64_t versiune_ = ~std::uint64_t{0};
    std::size_t randuriAfisate_ = 0;
};

}  // namespace velmora::ui
