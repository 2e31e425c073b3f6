#pragma once

#include <QFrame>
#include <cstdint>
#include <memory>

#include "ui/backoffice/panou_motive_casa.h"

class QLabel;
class QVBoxLayout;

namespace velmora::ui {

// The "Motive casă" tab's panel (style "admin-tab"): what the reasons are for, "+ Adaugă motiv",
// the message line, the form while open ("formular-motiv-casa" with "camp-text", "camp-pozitie",
// "btn-salveaza", "btn-renunta") and the list ("rand-<id>" with "editeaza-<id>", "comuta-<id>").
class PanouMotiveCasaView : public QFrame {
    Q_OBJECT

  public:
    explicit PanouMotiveCasaView(Executor& executor, QWidget* parent = nullptr);
    ~PanouMotiveCasaView() override;

    PanouMotiveCasa& model() { return *model_; }

  private:
    void actualizeaza();
    void construiesteFormular();
    void construiesteLista();

    std::unique_ptr<PanouMotiveCasa> model_;
    QLabel* mesaj_;
    QVBoxLayout* locFormular_;
    QVBoxLayout* randuri_;
    std::uint64_t versiuneLista_ = ~std::uint64_t{0};
    std::uint64_t versiuneFormular_ = 0;
};

}  // namespace velmora::ui
