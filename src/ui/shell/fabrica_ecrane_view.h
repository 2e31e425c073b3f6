#pragma once

// Where the screens and panels built in other folders plug into the root.
//
// main.cpp fills one FabricaEcrane (in the function it passes to ui::run, which gets the
// application's executor) and the root view receives it. Each screen or panel adds one line
// there, capturing what it needs:
//
//   fabrica.panouriAdmin["produse"] = [&executor] { return new PanouProduse(executor); };
//   fabrica.panouriGestiune["stoc"] = [&executor] { return new PanouStoc(executor); };
//   fabrica.rapoarte = [&executor](std::function<void()> onInapoi) {
//       return new EcranRapoarte(executor, std::move(onInapoi));
//   };
//   fabrica.mese = fabricaEcranMese();
//   fabrica.comanda = [&executor](const DateEcranComanda& date) {
//       return new EcranComanda(executor, date);
//   };
//
// Tab identifiers: administration "produse", "categorii", "mese", "setari", "copii"; inventory
// "stoc", "retete", "nir", "miscari". The root owns every widget a factory returns and deletes it
// (with deleteLater) when the screen is left or the tab changes, so a screen may call onInapoi
// from one of its own slots. A factory left empty gives a screen with its title bar only, or a
// tab with its title only.

#include <QString>
#include <functional>
#include <map>
#include <vector>

#include "domain/catalog/rand_categorie.h"
#include "domain/catalog/rand_masa.h"
#include "domain/catalog/rand_produs.h"
#include "ui/shell/cadru_taburi_view.h"

class QWidget;

namespace velmora::ui {

// What the order screen is given: the chosen table's row, the shared lists as last loaded, and
// onInapoi, which it calls after its own leaving steps (the root then shows the tables and
// reloads the lists).
struct DateEcranComanda {
    RandMasa masa;
    std::vector<RandMasa> mese;
    std::vector<RandCategorie> categorii;
    std::vector<RandProdus> produse;
    std::function<void()> onInapoi;
};

// A screen that shows the shared lists takes the newer ones the root loads while it is open
// (a table tapped before the reload answered opens on the lists of the load before).
class PrimesteListe {
  public:
    virtual ~PrimesteListe() = default;
    virtual void setListe(const std::vector<RandMasa>& mese,
                          const std::vector<RandCategorie>& categorii,
                          const std::vector<RandProdus>& produse) = 0;
};

// A panel that can put another database in place of the one in use (a copy restored) tells the
// root through this, which then reads the shared lists again.
class InlocuiesteBaza {
  public:
    virtual ~InlocuiesteBaza() = default;
    virtual void setLaBazaInlocuita(std::function<void()> callback) = 0;
};

// What the tables screen is given: the rows to show and the root's four actions.
struct DateEcranMese {
    std::vector<RandMasa> mese;
    std::function<void(const RandMasa&)> onSelect;
    std::function<void()> onAdmin;
    std::function<void()> onGestiune;
    std::function<void()> onRapoarte;
};

struct FabricaEcrane {
    // The tables screen, the home screen.
    std::function<QWidget*(const DateEcranMese& date)> mese;
    std::map<QString, FabricaPanou> panouriAdmin;
    std::map<QString, FabricaPanou> panouriGestiune;
    // The reports screen; it shows its own title bar with "← Mese" and calls onInapoi from it.
    std::function<QWidget*(std::function<void()> onInapoi)> rapoarte;
    // The order screen of the chosen table.
    std::function<QWidget*(const DateEcranComanda& date)> comanda;
    // The kitchen tickets panel, opened over the screen in use by a bar's indicator; it deletes
    // itself when closed.
    std::function<QWidget*()> panouBonuri;
};

}  // namespace velmora::ui
