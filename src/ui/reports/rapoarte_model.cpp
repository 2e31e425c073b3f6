#include "ui/reports/rapoarte_model.h"

#include <utility>

#include "domain/rapoarte/vanzari_sesiune.h"

namespace velmora {

RapoarteModel::RapoarteModel(Executor& executor, const std::string& azi)
    : deLa_(azi),
      panaLa_(azi),
      laneSumar_(executor.newLane()),
      laneProduse_(executor.newLane()),
      laneSesiuni_(executor.newLane()) {
    incarca();
}

// Destroying the lanes first drops every answer still on its way to this model.
RapoarteModel::~RapoarteModel() {
    laneSumar_.reset();
    laneProduse_.reset();
    laneSesiuni_.reset();
}

void RapoarteModel::setDeLa(const std::string& data) {
    if (data == deLa_ && sursa_ == Sursa::Interval) {
        return;
    }
    deLa_ = data;
    sursa_ = Sursa::Interval;
    incarca();
    anunta();
}

void RapoarteModel::setPanaLa(const std::string& data) {
    if (data == panaLa_ && sursa_ == Sursa::Interval) {
        return;
    }
    panaLa_ = data;
    sursa_ = Sursa::Interval;
    incarca();
    anunta();
}

void RapoarteModel::incarcaSesiuni() {
    runOn<std::vector<SesiuneInLista>>(
        *laneSesiuni_, [] { return sesiuniRecente(); },
        [this](Outcome<std::vector<SesiuneInLista>> outcome) {
            // A list that cannot be read leaves the choice as it was; a database that cannot be
            // read at all already shows its message through the figures' own load.
            if (outcome.ok()) {
                sesiuni_ = std::move(*outcome.value);
                anunta();
            }
        });
}

void RapoarteModel::alegeSesiune(std::int64_t id) {
    sursa_ = Sursa::Sesiune;
    sesiuneId_ = id;
    incarca();
    anunta();
}

void RapoarteModel::alegeInterval() {
    if (sursa_ == Sursa::Interval) {
        return;
    }
    sursa_ = Sursa::Interval;
    incarca();
    anunta();
}

void RapoarteModel::incarca() {
    // Whatever is still under way now answers for a choice no longer current.
    std::uint64_t numar = ++numarCerut_;
    curenta_ = Incarcare{};
    curenta_.numar = numar;
    if (sursa_ == Sursa::Sesiune) {
        trimite(
            numar, [id = sesiuneId_] { return sumarVanzariSesiune(id); },
            [id = sesiuneId_] {
                return Detalii{vanzariPeProdusSesiune(id), {}};
            });
        return;
    }
    if (deLa_.empty() || panaLa_.empty()) {
        return;
    }
    trimite(
        numar, [deLa = deLa_, panaLa = panaLa_] { return sumarVanzari(deLa, panaLa); },
        [deLa = deLa_, panaLa = panaLa_] {
            return Detalii{vanzariPeProdus(deLa, panaLa), vanzariPeOspatar(deLa, panaLa)};
        });
}

void RapoarteModel::trimite(std::uint64_t numar, std::function<SumarVanzari()> sumar,
                            std::function<Detalii()> detalii) {
    runOn<SumarVanzari>(*laneSumar_, std::move(sumar),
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
    runOn<Detalii>(*laneProduse_, std::move(detalii), [this, numar](Outcome<Detalii> outcome) {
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
