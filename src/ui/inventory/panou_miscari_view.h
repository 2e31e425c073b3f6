#pragma once

#include <QFrame>
#include <memory>

#include "ui/inventory/panou_miscari.h"

class QLabel;
class QVBoxLayout;

namespace velmora::ui {

// The "Mișcări" tab's panel: the list of the newest journal rows, or "Nicio mișcare de stoc
// încă." (named "miscari-goale"); a failed read also shows its reason on the message line
// ("mesaj"). Rows are named "miscare-<id>", their quantity cells "cantitate-<id>".
class PanouMiscariView : public QFrame {
    Q_OBJECT

  public:
    explicit PanouMiscariView(Executor& executor, QWidget* parent = nullptr);
    ~PanouMiscariView() override;

    PanouMiscari& model() { return *model_; }

  private:
    void actualizeaza();

    std::unique_ptr<PanouMiscari> model_;
    QLabel* mesaj_;
    QVBoxLayout* randuri_;
};

}  // namespace velmora::ui
