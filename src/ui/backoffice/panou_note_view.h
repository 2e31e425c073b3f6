#pragma once

#include <QFrame>
#include <cstdint>
#include <memory>

#include "ui/backoffice/panou_note.h"

class QComboBox;
class QLabel;
class QVBoxLayout;

namespace velmora::ui {

// The "Note bucătărie" tab's panel (style "admin-tab"): "+ Adaugă notă", the category filter
// ("alege-filtru"), the message line, the form while open ("formular-nota" with "camp-categorie",
// "camp-text", "camp-pozitie", "btn-salveaza", "btn-renunta" and, for a saved note,
// "btn-sterge"), and the notes under their category's heading ("grup-<categorie id>", rows
// "rand-<id>" with "editeaza-<id>"; "fara-note" while there is none).
class PanouNoteView : public QFrame {
    Q_OBJECT

  public:
    explicit PanouNoteView(Executor& executor, QWidget* parent = nullptr);
    ~PanouNoteView() override;

    PanouNote& model() { return *model_; }

  private:
    void actualizeaza();
    void construiesteFormular();
    void construiesteLista();
    void umpleFiltrul();

    std::unique_ptr<PanouNote> model_;
    QComboBox* filtru_;
    QLabel* mesaj_;
    QVBoxLayout* locFormular_;
    QVBoxLayout* randuri_;
    QLabel* faraNote_;
    std::uint64_t versiuneLista_ = ~std::uint64_t{0};
    std::uint64_t versiuneFormular_ = 0;
    std::optional<std::int64_t> filtruDesenat_;
};

}  // namespace velmora::ui
