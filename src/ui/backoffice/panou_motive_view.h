#pragma once

#include <QFrame>
#include <cstdint>
#include <memory>

#include "ui/backoffice/panou_motive.h"

class QLabel;
class QVBoxLayout;

namespace velmora::ui {

// The "Motive" tab's panel (style "admin-tab"): "+ Adaugă motiv", the message line, the form
// while open ("formular-motiv" with "camp-text", "camp-pozitie", "btn-salveaza", "btn-renunta")
// and the list ("rand-<id>" with "editeaza-<id>", "comuta-<id>").
class PanouMotiveView : public QFrame {
    Q_OBJECT

  public:
    explicit PanouMotiveView(Executor& executor, QWidget* parent = nullptr);
    ~PanouMotiveView() override;

    PanouMotive& model() { return *model_; }

  private:
    void actualizeaza();
    void construiesteFormular();
    void construiesteLista();

    std::unique_ptr<PanouMotive> model_;
    QLabel* mesaj_;
    QVBoxLayout* locFormular_;
    QVBoxLayout* randuri_;
    std::uint64_t versiuneLista_ = ~std::uint64_t{0};
    std::uint64_t versiuneFormular_ = 0;
};

}  // namespace velmora::ui
