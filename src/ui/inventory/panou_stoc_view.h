#pragma once

#include <QFrame>
#include <QPointer>
#include <cstdint>
#include <memory>

#include "ui/inventory/panou_stoc.h"

class QLabel;
class QVBoxLayout;

namespace velmora::ui {

// The "Stoc" tab's panel (style "admin-tab"): the add button, the one message line, the
// ingredient form and the adjustment form while open, and the list. Interactive widgets are
// named: "btn-adauga", "mesaj", "formular-ingredient" with "camp-nume", "camp-um",
// "btn-salveaza", "btn-renunta"; "formular-ajustare" with "camp-cantitate", "btn-aplica",
// "btn-renunta-ajustare"; "rand-<id>" with "stoc-<id>", "ajusteaza-<id>", "editeaza-<id>",
// "comuta-<id>".
class PanouStocView : public QFrame {
    Q_OBJECT

  public:
    explicit PanouStocView(Executor& executor, QWidget* parent = nullptr);
    ~PanouStocView() override;

    PanouStoc& model() { return *model_; }

  private:
    void actualizeaza();
    void construiesteIngredient();
    void construiesteAjustare();
    void construiesteLista();

    std::unique_ptr<PanouStoc> model_;
    QLabel* mesaj_;
    QVBoxLayout* locIngredient_;
    QVBoxLayout* locAjustare_;
    QVBoxLayout* randuri_;
    std::uint64_t versiuneLista_ = ~std::uint64_t{0};
    std::uint64_t versiuneIngredient_ = 0;
    std::uint64_t versiuneAjustare_ = 0;
};

}  // namespace velmora::ui
