#pragma once

#include <QFrame>
#include <array>
#include <cstdint>
#include <memory>

#include "ui/backoffice/panou_setari.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace velmora::ui {

// The settings tab's panel: the message line, the kitchen printer, bill printer and fiscal folder
// sections (the last with the mixed-payment switch), and "Salvează toate setările". Named
// widgets: "mesaj", "camp-<settings key>" (the switch's too), "test-bucatarie", "test-note",
// "btn-salveaza".
class PanouSetariView : public QFrame {
    Q_OBJECT

  public:
    explicit PanouSetariView(Executor& executor, QWidget* parent = nullptr);
    ~PanouSetariView() override;

    PanouSetari& model() { return *model_; }

  private:
    // Anything more the section's box holds goes into `coloanaCutie`, under its field.
    QFrame* sectiune(const QString& titlu, const QString& explicatie, const QString& eticheta,
                     const QString& placeholder, PanouSetari::Camp camp, const QString& test,
                     QVBoxLayout** coloanaCutie = nullptr);
    // The mixed-payment switch and its explanation, under the fiscal folder's field.
    void adaugaComutator(QVBoxLayout* coloana, PanouSetari::Comutator comutator);
    void actualizeaza();

    std::unique_ptr<PanouSetari> model_;
    QLabel* mesaj_;
    std::array<QLineEdit*, 3> campuri_{};
    std::array<QPushButton*, 2> teste_{};
    std::array<QCheckBox*, PanouSetari::kComutatoare.size()> comutatoare_{};
    std::uint64_t versiuneTexte_ = 0;
};

}  // namespace velmora::ui
