#pragma once

#include <QFrame>
#include <cstdint>
#include <memory>

#include "ui/backoffice/panou_statii.h"

class QLabel;
class QVBoxLayout;

namespace velmora::ui {

// The "Stații" tab's panel (style "admin-tab"): "+ Adaugă stație", the message line, the form
// while open ("formular-statie" with "camp-nume", "camp-adresa", "camp-rezerva", "btn-salveaza",
// "btn-renunta"), the list ("rand-<id>" with "editeaza-<id>", "comuta-<id>"; "fara-statii" while
// there is none), then, once read, the limit of unprinted tickets ("formular-termen" with
// "camp-termen", "btn-termen").
class PanouStatiiView : public QFrame {
    Q_OBJECT

  public:
    explicit PanouStatiiView(Executor& executor, QWidget* parent = nullptr);
    ~PanouStatiiView() override;

    PanouStatii& model() { return *model_; }

  private:
    void actualizeaza();
    void construiesteFormular();
    void construiesteLista();
    void construiesteTermen();

    std::unique_ptr<PanouStatii> model_;
    QLabel* mesaj_;
    QVBoxLayout* locFormular_;
    QVBoxLayout* randuri_;
    QLabel* faraStatii_;
    QVBoxLayout* locTermen_;
    std::uint64_t versiuneLista_ = ~std::uint64_t{0};
    std::uint64_t versiuneFormular_ = 0;
    std::uint64_t versiuneTermen_ = 0;
};

}  // namespace velmora::ui
