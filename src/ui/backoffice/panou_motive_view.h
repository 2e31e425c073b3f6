#pragma once

#include <QFrame>
#include <cstdint>
#include <memory>
#include <string>

#include "ui/backoffice/panou_motive.h"

class QLabel;
class QVBoxLayout;

namespace velmora::ui {

// A reasons tab's panel (style "admin-tab"): what the reasons are for when it is said,
// "+ Adaugă motiv", the message line, the form while open ("formular-motiv", or
// "formular-motiv-casa" for the drawer's, with "camp-text", "camp-pozitie", "btn-salveaza",
// "btn-renunta") and the list ("rand-<id>" with "editeaza-<id>", "comuta-<id>").
class PanouMotiveView : public QFrame {
    Q_OBJECT

  public:
    PanouMotiveView(Executor& executor, const ListaMotive& motive, const char* explicatie = nullptr,
                    QWidget* parent = nullptr);
    ~PanouMotiveView() override;

    PanouMotive& model() { return *model_; }

  private:
    void actualizeaza();
    void construiesteFormular();
    void construiesteLista();

    std::unique_ptr<PanouMotive> model_;
    std::string numeFormular_;
    QLabel* mesaj_;
    QVBoxLayout* locFormular_;
    QVBoxLayout* randuri_;
    std::uint64_t versiuneLista_ = ~std::uint64_t{0};
    std::uint64_t versiuneFormular_ = 0;
};

}  // namespace velmora::ui
