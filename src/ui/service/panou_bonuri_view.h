#pragma once

#include <QFrame>
#include <memory>

#include "ui/service/panou_bonuri.h"

class QLabel;
class QVBoxLayout;

namespace velmora::ui {

// The "Bonuri bucătărie" panel (objectName "panou-bonuri"), over the screen in use: one row per
// ticket with its table, station, time, kind and state, the printer's last word, and a button
// per action it offers; "Altă stație" opens a row of stations. "Închide" deletes the panel. It
// reads the tickets again whenever one changes state.
class PanouBonuriView : public QFrame {
    Q_OBJECT

  public:
    explicit PanouBonuriView(Executor& executor, QWidget* parent = nullptr);
    ~PanouBonuriView() override;

    PanouBonuri& model() { return *model_; }

  private:
    void actualizeaza();

    std::unique_ptr<PanouBonuri> model_;
    QVBoxLayout* randuri_;
    QLabel* mesaj_;
};

}  // namespace velmora::ui
