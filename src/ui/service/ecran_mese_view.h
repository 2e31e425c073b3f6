#pragma once

#include <QFrame>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "domain/catalog/rand_masa.h"
#include "ui/shell/fabrica_ecrane_view.h"

class QHBoxLayout;
class QLayout;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace velmora::ui {

class GrilaAutoLayout;
class TileMasa;

// The tables screen (style "mese-ecran"): the title bar "Velmora" / "Alege masa" with
// "Rapoarte", "Gestiune" and "⚙ Administrare", then one section per zone with a tile per table.
// It shows the rows it was last given; a tap on a tile hands on its row as shown at that moment.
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

    // Shows these rows, zones and tiles in their order. A table that stays in its zone keeps its
    // tile, updated in place: the overview is read again every second on a shared database, and
    // a tile taken away under a finger would lose the tap. Tables that come or go, or change
    // zone, get or lose their tile.
    void setMese(const std::vector<RandMasa>& mese);
    void setListe(const std::vector<RandMasa>& mese, const std::vector<RandCategorie>&,
                  const std::vector<RandProdus>&) override {
        setMese(mese);
    }

    // The tile of a table (objectName "masa-<id>"), or null.
    QPushButton* tile(std::int64_t id) const;

    // Puts a control made elsewhere (the drawer's "Casa") at the start of the menu.
    void adaugaInMeniu(QWidget* control);

  private:
    struct Sectiune {
        QWidget* widget = nullptr;
        GrilaAutoLayout* grila = nullptr;
    };

    Sectiune faSectiune(const std::string& zona);
    TileMasa* faTile(const RandMasa& masa, QWidget* grila);

    Actiuni actiuni_;
    QHBoxLayout* meniu_;
    QScrollArea* derulare_;
    QWidget* zone_;
    QVBoxLayout* coloanaZone_;
    std::vector<RandMasa> mese_;
    std::map<std::string, Sectiune> sectiuni_;  // by zone name
    std::vector<TileMasa*> tiles_;              // in the rows' order
};

// The tables screen as the root builds it; `inMeniu`, when given, makes a control for its menu
// from the screen it will be on.
std::function<QWidget*(const DateEcranMese& date)> fabricaEcranMese(
    std::function<QWidget*(QWidget* ecran)> inMeniu = {});

}  // namespace velmora::ui
