#pragma once

#include <QFrame>
#include <cstdint>
#include <memory>

#include "ui/backoffice/panou_personal.h"

class QLabel;
class QVBoxLayout;

namespace velmora::ui {

// The "Personal" tab's panel (style "admin-tab"): "+ Adaugă persoană", the message line, the
// person form while open ("formular-persoana" with "camp-nume", "camp-rol", "camp-pin",
// "btn-salveaza", "btn-renunta"), the list ("rand-<id>" with "editeaza-<id>", "comuta-<id>"),
// then the idle time ("camp-inactivitate", "btn-inactivitate") and, while login is on,
// "btn-oprire" with its form ("formular-oprire": "admin-<id>", "camp-pin-oprire",
// "btn-confirma-oprire", "btn-renunta-oprire"). PIN fields never show their digits.
class PanouPersonalView : public QFrame {
    Q_OBJECT

  public:
    explicit PanouPersonalView(Executor& executor, QWidget* parent = nullptr);
    ~PanouPersonalView() override;

    PanouPersonal& model() { return *model_; }

  private:
    void actualizeaza();
    void construiesteFormular();
    void construiesteLista();
    void construiesteSetari();
    void construiesteOprire();

    std::unique_ptr<PanouPersonal> model_;
    QLabel* mesaj_;
    QVBoxLayout* locFormular_;
    QVBoxLayout* randuri_;
    QVBoxLayout* locSetari_;
    QVBoxLayout* locOprire_;
    std::uint64_t versiuneLista_ = ~std::uint64_t{0};
    std::uint64_t versiuneFormular_ = 0;
    std::uint64_t versiuneSetari_ = ~std::uint64_t{0};
    std::uint64_t versiuneOprire_ = 0;
};

}  // namespace velmora::ui
