#pragma once

#include <QFrame>
#include <cstdint>
#include <memory>

#include "ui/backoffice/panou_jurnal.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace velmora::ui {

// The "Jurnal" tab's panel (style "admin-tab"): the filters ("camp-zi", "alege-persoana",
// "alege-actiune"), the message line, the page's events ("eveniment-<secventa>") and the paging
// buttons ("mai-noi", "mai-vechi") around the page number ("pagina").
class PanouJurnalView : public QFrame {
    Q_OBJECT

  public:
    explicit PanouJurnalView(Executor& executor, QWidget* parent = nullptr);
    ~PanouJurnalView() override;

    PanouJurnal& model() { return *model_; }

  private:
    void actualizeaza();
    void construiesteAlegeri();
    void construiesteLista();

    std::unique_ptr<PanouJurnal> model_;
    QLineEdit* zi_;
    QComboBox* persoana_;
    QComboBox* actiune_;
    QLabel* mesaj_;
    QVBoxLayout* randuri_;
    QPushButton* maiNoi_;
    QPushButton* maiVechi_;
    QLabel* pagina_;
    std::uint64_t versiuneLista_ = ~std::uint64_t{0};
    std::uint64_t versiuneAlegeri_ = ~std::uint64_t{0};
};

}  // namespace velmora::ui
