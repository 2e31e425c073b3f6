#pragma once

#include <QWidget>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "ui/service/ecran_comanda_model.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace velmora::ui {

// The split bill divided by pieces: the undivided pieces on the left, the parts side by side on
// the right (scrolling by touch when they do not fit), each with its header (a tap makes it the
// part pieces go to), its pieces, total, tip, and Numerar / Card. A tap on a piece moves one,
// "Toate" all of that line's there. It draws the order screen's split bill while it is open.
class ImpartireProduseView : public QWidget {
    Q_OBJECT

  public:
    explicit ImpartireProduseView(EcranComandaModel& ecran, QWidget* parent = nullptr);

    void actualizeaza(const ImpartireNotaModel& model);

  private:
    // The pieces a list shows: (line, pieces) in line order.
    using Continut = std::vector<std::pair<std::int64_t, std::int64_t>>;
    struct RandBucata {
        std::int64_t din;
        std::int64_t linieId;
        QPushButton* bucata;
        QPushButton* toate;  // none for a single piece
    };
    struct Lista {
        QWidget* widget = nullptr;
        QVBoxLayout* randuri = nullptr;
        std::optional<Continut> afisat;
        std::vector<RandBucata> butoane;
    };
    struct ColoanaParte {
        QFrame* cadru;
        QPushButton* antet;
        QLabel* total;
        QLabel* stare;
        Lista bucati;
        QLineEdit* bacsis;
        QPushButton* numerar;
        QPushButton* card;
    };

    QWidget* coloanaNeimpartite();
    QWidget* zonaParti();
    ColoanaParte coloanaParte(std::int64_t numar, QWidget* parent);
    // Draws the list again when what it holds changed.
    void refaLista(Lista& lista, std::int64_t din, const Continut& continut,
                   const ImpartireNotaModel& model);
    // What a tap on each piece of the list does now, and whether it may.
    void actualizeazaButoane(Lista& lista, const ImpartireNotaModel& model);
    template <typename Fapta>
    void peModel(Fapta fapta);

    EcranComandaModel& ecran_;
    Lista neimpartite_;
    QLabel* totalNeimpartit_ = nullptr;
    QLabel* explicatie_ = nullptr;
    QPushButton* minus_ = nullptr;
    QLabel* numar_ = nullptr;
    QPushButton* plus_ = nullptr;
    std::vector<ColoanaParte> parti_;
};

}  // namespace velmora::ui
