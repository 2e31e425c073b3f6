#include "ui/reports/rapoarte_model.h"

#include <utility>

namespace velmora {

RapoarteModel::RapoarteModel(Executor& executor, const std::string& azi)
    : deLa_(azi), panaLa_(azi), laneSumar_(executor.newLane()), laneProduse_(executor.newLane()) {
    incarca();
}

// Destroying the lanes first drops every answer still on its way to this model.
RapoarteModel::~RapoarteModel() {
    laneSumar_.reset();
    laneProduse_.reset();
}

void RapoarteModel::setDeLa(const std::string& data) {
    if (data == deLa_) {
        return;
    }
    deLa_ = data;
    incarca();
    anunta();
}

void RapoarteModel::setPanaLa(const std::string& data) {
    if (data == panaLa_) {
        return;
    }
    panaLa_ = data;
    incarca();
    anunta();
}

void RapoarteModel::incarca() {
    // Whatever is still under way now answers for dates no longer chosen.
    std::uint64_t numar = ++numarCerut_;
    curenta_ = Incarcare{};
    curenta_.numar = numar;
    if (deLa_.empty() || panaLa_.empty()) {
        return;
    }
    runOn<SumarVanzari>(
        *laneSumar_, [deLa = deLa_, panaLa = panaLa_] { return sumarVanzari(deLa, panaLa); },
        [this, numar](Outcome<SumarVanzari> outcome) {
            if (numar != curenta_.numar) {
                return;
            }
            if (!outcome.ok() && !curenta_.primaEroare) {
                curenta_.primaEroare = outcome.error;
            }
            curenta_.sumar = std::move(outcome);
            laRaspuns();
        });
    runOn<Detalii>(
        *laneProduse_,
        [deLa = deLa_, panaLa = panaLa_] {
            return Detalii{vanzariPeProdus(deLa, panaLa), vanzariPeOspatar(deLa, panaLa)};
        },
        [this, numar](Outcome<Detalii> outcome) {
            if (numar != curenta_.numar) {
                return;
            }
            if (!outcome.ok() && !curenta_.primaEroare) {
                curenta_.primaEroare = outcome.error;
            }
            curenta_.produse = std::move(outcome);
            laRaspuns();
        });
}

void RapoarteModel::laRaspuns() {
    if (!curenta_.sumar || !curenta_.produse) {
        return;
    }
    if (curenta_.primaEroare) {
        // The figures of the last good load stay on screen below the message.
        eroare_ = curenta_.primaEroare;
    } else {
        sumar_ = *curenta_.sumar->value;
        produse_ = std::move(curenta_.produse->value->produse);
        ospatari_ = std::move(curenta_.produse->value->ospatari);
        eroare_.reset();
    }
    curenta_ = Incarcare{};  // number 0 is never asked for: nothing more is awaited
    anunta();
}

void RapoarteModel::anunta() {
    if (laSchimbare_) {
        laSchimbare_();
    }
}

}  // namespace velmora
