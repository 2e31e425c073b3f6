#pragma once

#include <QFrame>
#include <functional>
#include <vector>

#include "domain/catalog/rand_masa.h"
#include "ui/shell/fabrica_ecrane_view.h"

class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace velmora::ui {

// The tables screen (style "mese-ecran"): the title bar "Velmora" / "Alege masa" with
// "Rapoarte", "Gestiune" and "⚙ Administrare", then one section per zone with a tile per table.
// It holds no state of its own: it shows the rows it was last given.
class EcranMese : public QFrame, public PrimesteListe {
    Q_OBJECT

  public:
    struct Actiuni {
        std::function<void(const RandMasa&)> onSelect;
        std::function<void()> onAdmin;
        std::function<void()> onGestiune;
        std::function<void()> onRapoarte;
    };

    explicit EcranMese(Actiuni actiuni, QWidget* parent = nullptr);

    // Rebuilds the zones and tiles for these rows.
    void setMese(const std::vector<RandMasa>& mese);
    void setListe(const std::vector<RandMasa>& mese, const std::vector<RandCategorie>&,
                  const std::vector<RandProdus>&) override {
        setMese(mese);
    }

    // The tile of a table (objectName "masa-<id>"), or null.
    QPushButton* tile(std::int64_t id) const;

  private:
    QPushButton* faTile(const RandMasa& masa, QWidget* parent);

    Actiuni actiuni_;
    QScrollArea* derulare_;
    QWidget* zone_;
    QVBoxLayout* coloanaZone_;
    std::vector<RandMasa> mese_;
};

// The tables screen as the root builds it.
std::function<QWidget*(const DateEcranMese& date)> fabricaEcranMese();

}  // namespace velmora::ui
