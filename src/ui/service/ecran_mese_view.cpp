/*
 * Builds the widget skeleton once, in the constructor, and from then on only reconciles it with
 * each new list of rows. Rows are grouped by zone; a section is matched by its zone name and a
 * tile by its table id, so what still applies is reused and put in order, and what is left over is
 * retired. Taps go out through the callbacks in actiuni_. The members sectiuni_ and tiles_ only
 * point at widgets, which are owned by their Qt parents.
 */
#include "ui/service/ecran_mese_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "domain/drepturi.h"
#include "ui/service/tile_masa_view.h"
#include "ui/service/zone_mese.h"
#include "ui/shell/bara_titlu_view.h"
#include "ui/shell/grila_auto_layout_view.h"
#include "ui/shell/sesiune_view.h"
#include "ui/shell/stil_view.h"

namespace velmora::ui {

namespace {

constexpr int latimeMinimaMasa = 140;
constexpr int spatiuGrila = 12;

// Puts these widgets, children of the layout's widget, in the layout in this order; the widgets
// themselves are neither hidden nor moved to another parent.
void aseazaInOrdine(QLayout& layout, const std::vector<QWidget*>& ordine) {
    // The same widget at every position ends the call, so the layout is not torn down when only
    // the content of tiles changed. Items A, B against A, B stop here; A, B against B, A go on to
    // the refill.
    bool laFel = layout.count() == static_cast<int>(ordine.size());
    for (int i = 0; laFel && i < layout.count(); ++i) {
        laFel = layout.itemAt(i)->widget() == ordine[static_cast<std::size_t>(i)];
    }
    if (laFel) {
        return;
    }
    // takeAt passes ownership of the item to the caller. Deleting it frees just the layout's
    // wrapper; the widget lives on under its parent.
    while (QLayoutItem* item = layout.takeAt(0)) {
        delete item;
    }
    for (QWidget* widget : ordine) {
        layout.addWidget(widget);
    }
    layout.invalidate();
}

// A tile or zone that is no longer shown: out of sight and out of lookups at once, deleted once
// control is back in the event loop (a tap may still be in its hands).
void retrage(QWidget* widget) {
    widget->hide();
    // A table that changes zone gets its new tile before the old one is retired, so the old one
    // gives up its name and a search finds the new one.
    widget->setObjectName({});
    // The widget must have a parent. A tile of a kept zone has already left its grid when that
    // grid was refilled, and removeWidget then finds nothing to do; a tile of a vanished zone is
    // still in its layout.
    if (QLayout* layout = widget->parentWidget()->layout()) {
        layout->removeWidget(widget);
    }
    widget->deleteLater();
}

}  // namespace

EcranMese::EcranMese(Actiuni actiuni, QWidget* parent)
    : QFrame(parent), actiuni_(std::move(actiuni)) {
    setObjectName("mese-ecran");
    setStil(this, "mese-ecran");
    auto* exterior = new QVBoxLayout(this);
    exterior->setContentsMargins(0, 0, 0, 0);

    derulare_ = new QScrollArea(this);
    derulare_->setWidgetResizable(true);
    derulare_->setFrameShape(QFrame::NoFrame);
    derulare_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    derulareTactila(derulare_);
    exterior->addWidget(derulare_);

    auto* continut = new QWidget;
    setStil(continut, "mese-ecran");
    auto* coloana = new QVBoxLayout(continut);
    coloana->setContentsMargins(0, 0, 0, 0);
    coloana->setSpacing(0);

    auto* bara = new BaraTitlu("Velmora", continut);
    bara->setSubtitlu("Alege masa");
    auto* meniu = new QWidget;
    meniu->setObjectName("meniu-principal");
    setStil(meniu, "meniu-principal");
    auto* butoane = new QHBoxLayout(meniu);
    butoane->setContentsMargins(0, 0, 0, 0);
    butoane->setSpacing(8);
    meniu_ = butoane;
    // actiune points to a member of Actiuni, not to a callback, so one loop serves all the buttons
    // and the callback is looked up in actiuni_ at the click.
    struct Buton {
        const char* nume;
        const char* text;
        std::function<void()> Actiuni::*actiune;
        std::vector<const char*> drepturi;  // shown to whoever has one of them
    };
    for (const Buton& b : {Buton{"rapoarte", "Rapoarte", &Actiuni::onRapoarte, {drept::kRapoarte}},
                           Buton{"gestiune", "Gestiune", &Actiuni::onGestiune, {drept::kGestiune}},
                           Buton{"administrare",
                                 "⚙ Administrare",
                                 &Actiuni::onAdmin,
                                 {drept::kCatalog, drept::kSetari, drept::kPersonal}}}) {
        QPushButton* alege = buton(QString::fromUtf8(b.text), "btn-admin", b.nume, meniu);
        // actiune is copied into the lambda, because b ends with the loop. A callback that was not
        // set makes the click do nothing.
        connect(alege, &QPushButton::clicked, this, [this, actiune = b.actiune] {
            if (actiuni_.*actiune) {
                (actiuni_.*actiune)();
            }
        });
        butoane->addWidget(alege);
        // The domain refuses what a role may not do; the menu only leaves out what would refuse.
        auto arata = [alege, drepturi = b.drepturi] {
            alege->setVisible(std::any_of(drepturi.begin(), drepturi.end(),
                                          [](const char* d) { return areDrept(d); }));
        };
        // With alege as context the connection ends together with the button. The direct call
        // after it sets the visibility for the session already in place, for which no signal
        // comes.
        connect(&SesiuneView::instanta(), &SesiuneView::schimbata, alege, arata);
        arata();
    }
    bara->adaugaDreapta(meniu);
    coloana->addWidget(bara);

    zone_ = new QWidget(continut);
    setStil(zone_, "mese-ecran");
    coloanaZone_ = new QVBoxLayout(zone_);
    coloanaZone_->setContentsMargins(0, 0, 0, 16);
    coloanaZone_->setSpacing(0);
    coloana->addWidget(zone_);
    // Takes the spare height, so that a few zones stay at the top instead of spreading out.
    coloana->addStretch(1);
    derulare_->setWidget(continut);
}

void EcranMese::setMese(const std::vector<RandMasa>& mese) {
    if (mese == mese_) {
        return;
    }
    mese_ = mese;
    // The old sections and tiles are moved out and the members start empty. Whatever is still
    // wanted is taken from these local maps below; the rest is retired at the end.
    std::map<std::string, Sectiune> sectiuniVechi = std::exchange(sectiuni_, {});
    // A multimap keeps every tile even if two rows share an id; in a map the second would drop out
    // and never be retired.
    std::multimap<std::int64_t, TileMasa*> tileVechi;
    for (TileMasa* tile : std::exchange(tiles_, {})) {
        tileVechi.emplace(tile->masa().id, tile);
    }
    std::vector<QWidget*> ordineSectiuni;
    for (const ZonaMese& zona : grupeazaPeZone(mese_)) {
        auto ramasa = sectiuniVechi.extract(zona.nume);
        const Sectiune sectiune = ramasa ? ramasa.mapped() : faSectiune(zona.nume);
        std::vector<QWidget*> ordineTiles;
        for (const RandMasa& masa : zona.mese) {
            TileMasa* tile = nullptr;
            auto vechi = tileVechi.find(masa.id);
            // A tile is a child of its zone's grid, so it is reused only in the same zone. For
            // table 5 moved from zone A to zone B the test fails: the old tile stays in tileVechi
            // and a new one is made in B's grid. The old zone is read from the tile, so this must
            // come before arata.
            if (vechi != tileVechi.end() && vechi->second->masa().zona == masa.zona) {
                tile = vechi->second;
                tileVechi.erase(vechi);
                tile->arata(masa);
            } else {
                tile = faTile(masa, sectiune.grila->parentWidget());
            }
            tiles_.push_back(tile);
            ordineTiles.push_back(tile);
        }
        aseazaInOrdine(*sectiune.grila, ordineTiles);
        sectiuni_.emplace(zona.nume, sectiune);
        ordineSectiuni.push_back(sectiune.widget);
    }
    for (const auto& [id, tile] : tileVechi) {
        retrage(tile);
    }
    for (const auto& [zona, sectiune] : sectiuniVechi) {
        retrage(sectiune.widget);
    }
    // Retired sections have left this layout by now. If B goes from A, B, C, the layout already
    // holds A, C and nothing is refilled.
    aseazaInOrdine(*coloanaZone_, ordineSectiuni);
}

// The section is not placed here; setMese does that once the order of all zones is known. The grid
// widget, reachable through the returned layout, becomes the parent of the tiles.
EcranMese::Sectiune EcranMese::faSectiune(const std::string& zona) {
    auto* sectiune = new QWidget(zone_);
    setStil(sectiune, "zona");
    auto* coloana = new QVBoxLayout(sectiune);
    coloana->setContentsMargins(20, 8, 20, 4);
    coloana->setSpacing(0);
    QLabel* titluZona = titlu(qs(zona), {}, sectiune);
    setMajuscule(titluZona);
    coloana->addWidget(titluZona);
    auto* grila = new QWidget(sectiune);
    setStil(grila, "mese-grid");
    auto* asezare = new GrilaAutoLayout(latimeMinimaMasa, spatiuGrila, grila);
    coloana->addWidget(grila);
    return {sectiune, asezare};
}

TileMasa* EcranMese::faTile(const RandMasa& masa, QWidget* grila) {
    auto* tile = new TileMasa(masa, grila);
    // The lambda reads the row from the tile, not from masa, since a reused tile is given newer
    // rows later. It passes a copy, which stays valid even if the callback leads to the tile being
    // changed.
    connect(tile, &QPushButton::clicked, this, [this, tile] {
        if (actiuni_.onSelect) {
            const RandMasa aleasa = tile->masa();
            actiuni_.onSelect(aleasa);
        }
    });
    return tile;
}

// control must not be null. Of two controls added one after the other, the later one stands first.
void EcranMese::adaugaInMeniu(QWidget* control) {
    control->setParent(meniu_->parentWidget());
    meniu_->insertWidget(0, control);
}

// Retired tiles are no longer in tiles_, so one that waits for its deletion is not returned.
QPushButton* EcranMese::tile(std::int64_t id) const {
    const auto gasit = std::find_if(tiles_.begin(), tiles_.end(),
                                    [id](const TileMasa* tile) { return tile->masa().id == id; });
    return gasit != tiles_.end() ? *gasit : nullptr;
}

std::function<QWidget*(const DateEcranMese& date)> fabricaEcranMese(
    std::function<QWidget*(QWidget* ecran)> inMeniu) {
    return [inMeniu = std::move(inMeniu)](const DateEcranMese& date) {
        // The braces fill Actiuni by position, so this order must follow the struct's; the last
        // three share one type, and a swap could compile unnoticed. The screen has no parent yet,
        // so the caller of the factory takes it over.
        auto* ecran =
            new EcranMese({date.onSelect, date.onAdmin, date.onGestiune, date.onRapoarte});
        if (inMeniu) {
            ecran->adaugaInMeniu(inMeniu(ecran));
        }
        ecran->setMese(date.mese);
        return ecran;
    };
}

}  // namespace velmora::ui
