#include "ui/shell/radacina_model.h"

#include "domain/casa/sesiune_casa.h"
#include "domain/catalog/liste_active.h"
#include "domain/comenzi/citeste_mese.h"

namespace velmora {

// The answers gathered so far by the load in flight.
struct RadacinaModel::Incarcare {
    std::uint64_t numar = 0;
    bool esuata = false;
    std::optional<std::vector<RandMasa>> mese;
    std::optional<std::vector<RandCategorie>> categorii;
    std::optional<std::vector<RandProdus>> produse;
};

RadacinaModel::Surse RadacinaModel::surseBazaDeDate() {
    return {citesteMese, categoriiActive, produseActive, sesiuniCasaPornite};
}

RadacinaModel::RadacinaModel(Executor& executor, Surse surse)
    : surse_(std::move(surse)),
      laneMese_(executor.newLane()),
      laneCategorii_(executor.newLane()),
      laneProduse_(executor.newLane()),
      laneSetari_(executor.newLane()) {}

// Defaulted here, where Incarcare is complete, because the unique_ptr holding it needs the full
// type to delete it.
RadacinaModel::~RadacinaModel() = default;

void RadacinaModel::incarcaListe() {
    const std::uint64_t numar = ++ultimaIncarcare_;
    // Replacing the object throws away what an unfinished load had gathered; its later answers
    // carry an older number, so primeste() drops them.
    incarcare_ = std::make_unique<Incarcare>();
    incarcare_->numar = numar;
    // Each query on its own lane, so none waits for another.
    runOn<std::vector<RandMasa>>(*laneMese_, surse_.mese, [this, numar](auto outcome) {
        primeste(numar, std::move(outcome), &Incarcare::mese);
    });
    runOn<std::vector<RandCategorie>>(
        *laneCategorii_, surse_.categorii, [this, numar](auto outcome) {
            primeste(numar, std::move(outcome), &Incarcare::categorii);
        });
    runOn<std::vector<RandProdus>>(*laneProduse_, surse_.produse, [this, numar](auto outcome) {
        primeste(numar, std::move(outcome), &Incarcare::produse);
    });
}

void RadacinaModel::reimprospateazaMese() {
    // A failed load leaves incarcare_ in place, so refreshes also do nothing until a later load
    // succeeds.
    if (incarcare_ || reimprospatarePeDrum_) {
        return;
    }
    reimprospatarePeDrum_ = true;
    const std::uint64_t numar = ultimaIncarcare_;
    runOn<std::vector<RandMasa>>(*laneMese_, surse_.mese, [this, numar](auto outcome) {
        // Cleared before any return, or the guard above would block every later refresh.
        reimprospatarePeDrum_ = false;
        // A refresh sent under load 3 that answers after load 4 began could put older tables over
        // newer ones.
        if (numar != ultimaIncarcare_) {
            return;  // a load came after it
        }
        if (!outcome.ok()) {
            // A server gone silent shows here within seconds, as a failed load does.
            eroare_ = outcome.error;
            anunta();
            return;
        }
        if (*outcome.value == mese_) {
            return;  // nothing to show
        }
        mese_ = std::move(*outcome.value);
        ++listeAplicate_;
        anunta();
    });
}

// `loc` picks the member of Incarcare to fill, so one body serves the three element types.
template <typename T>
void RadacinaModel::primeste(std::uint64_t numar, Outcome<T> outcome,
                             std::optional<T> Incarcare::*loc) {
    if (!incarcare_ || incarcare_->numar != numar || incarcare_->esuata) {
        return;  // a newer load is under way, or this one already failed
    }
    if (!outcome.ok()) {
        incarcare_->esuata = true;
        eroare_ = outcome.error;
        anunta();
        return;
    }
    (*incarcare_).*loc = std::move(outcome.value);
    aplicaDacaGata();
}

void RadacinaModel::aplicaDacaGata() {
    if (!incarcare_->mese || !incarcare_->categorii || !incarcare_->produse) {
        return;
    }
    mese_ = std::move(*incarcare_->mese);
    categorii_ = std::move(*incarcare_->categorii);
    produse_ = std::move(*incarcare_->produse);
    ++listeAplicate_;
    eroare_.reset();
    // Dropped before anunta(), so a listener that calls back in finds no load under way.
    incarcare_.reset();
    anunta();
}

void RadacinaModel::onSelect(const RandMasa& masa) {
    masaAleasa_ = masa;
    anunta();
}

void RadacinaModel::onAdmin() {
    ecran_ = Ecran::Admin;
    anunta();
    // The back office shows the drawer's tab once this answers; it is read here, where the
    // setting may just have been changed, and never on the GUI thread.
    if (surse_.sesiuniCasa) {
        runOn<bool>(*laneSetari_, surse_.sesiuniCasa, [this](Outcome<bool> citit) {
            const bool pornite = citit.ok() && *citit.value;
            if (pornite != sesiuniCasa_) {
                sesiuniCasa_ = pornite;
                anunta();
            }
        });
    }
}

void RadacinaModel::onGestiune() {
    ecran_ = Ecran::Gestiune;
    anunta();
}

void RadacinaModel::onRapoarte() {
    ecran_ = Ecran::Rapoarte;
    anunta();
}

void RadacinaModel::onInapoi() {
    ecran_ = Ecran::Mese;
    masaAleasa_.reset();
    // Announced before loading, so the change of screen does not wait for the queries.
    anunta();
    incarcaListe();
}

void RadacinaModel::anunta() {
    if (laSchimbare_) {
        laSchimbare_();
    }
}

}  // namespace velmora
