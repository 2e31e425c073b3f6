#pragma once

#include <QFrame>
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/backoffice/panou_copii.h"
#include "ui/shell/fabrica_ecrane_view.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace velmora::ui {

// The copies tab's panel: the explanation, the message line, the confirmation box while a copy
// is chosen, and the list of copies (or why there is none). Named widgets: "explicatie",
// "mesaj", "confirmare", "titlu-confirmare", "btn-confirma", "btn-renunta", "lista", "copie-<n>"
// and "restaureaza-<n>" (n from 0, the newest), "lista-goala", "eroare-lista".
class PanouCopiiView : public QFrame, public InlocuiesteBaza {
    Q_OBJECT

  public:
    explicit PanouCopiiView(Executor& executor, QWidget* parent = nullptr);
    ~PanouCopiiView() override;

    PanouCopii& model() { return *model_; }
    void setLaBazaInlocuita(std::function<void()> callback) override;

  private:
    void construiesteLista();
    void actualizeaza();

    std::unique_ptr<PanouCopii> model_;
    QLabel* explicatie_;
    QLabel* mesaj_;
    QFrame* confirmare_;
    QLabel* titluConfirmare_;
    QLabel* textConfirmare_;
    QPushButton* confirma_;
    QPushButton* renunta_;
    QLabel* listaGoala_;
    QLabel* eroareLista_;
    QFrame* lista_;
    QVBoxLayout* randuri_;
    std::vector<QPushButton*> restaureaza_;
    std::uint64_t versiuneLista_ = 0;
};

}  // namespace velmora::ui
