// The order screen's moves: the whole order to a free table ("Mută masa"), chosen pieces to any
// other table ("Mută produse"), and another table's order brought into this one ("Unește").
#include <utility>

#include "domain/comenzi/carte_comenzi.h"
#include "domain/comenzi/citeste_mese.h"
#include "domain/comenzi/mutare_bucati.h"
#include "ui/service/ecran_comanda_model.h"

namespace velmora {

std::vector<RandMasa> EcranComandaModel::meseLibere() const {
    std::vector<RandMasa> libere;
    for (const RandMasa& masa : mese_) {
        if (masa.id != masa_.id && !masa.comanda_deschisa_id) {
            libere.push_back(masa);
        }
    }
    return libere;
}

void EcranComandaModel::arataMutare() {
    if (poateMuta()) {
        deschidePanou(Panou::Mutare);
        schimbat();
    }
}

void EcranComandaModel::ascundeMutare() {
    inchidePanou(Panou::Mutare);
    schimbat();
}

void EcranComandaModel::mutaLa(const RandMasa& tinta) {
    if (!schimbaComanda()) {
        return;
    }
    std::int64_t comandaId = *comandaId_;
    runOn<bool>(
        *serial_, [comandaId, tintaId = tinta.id] { return mutaComanda(comandaId, tintaId); },
        [this, nume = tinta.nume](Outcome<bool> rezultat) {
            if (faza_ == Faza::Plecat) {
                return;
            }
            if (!rezultat.ok()) {
                eroare_ = rezultat.error;
            } else if (*rezultat.value) {
                pleaca();
                return;
            } else {
                eroare_ = nume + " e ocupată.";
                inchidePanou(Panou::Mutare);
            }
            schimbat();
        });
}

std::vector<RandMasa> EcranComandaModel::alteMese() const {
    std::vector<RandMasa> alte;
    for (const RandMasa& masa : mese_) {
        if (masa.id != masa_.id) {
            alte.push_back(masa);
        }
    }
    return alte;
}

void EcranComandaModel::arataMutareBucati() {
    if (poateMutaBucati()) {
        deschidePanou(Panou::MutareBucati);
        mutareBucati_ = std::make_unique<PanouMutareBucati>();
        schimbat();
    }
}

void EcranComandaModel::ascundeMutareBucati() {
    // A move on its way keeps the panel until it answers: its refusal belongs to these choices.
    if (mutareBucati_ && !mutareBucati_->inLucru()) {
        inchidePanou(Panou::MutareBucati);
        schimbat();
    }
}

void EcranComandaModel::alegeBucata(const LinieComanda& linie) {
    if (poateAlegeBucati()) {
        mutareBucati_->adaugaUna(linie);
        schimbat();
    }
}

void EcranComandaModel::alegeLinia(const LinieComanda& linie) {
    if (poateAlegeBucati()) {
        mutareBucati_->alegeToata(linie);
        schimbat();
    }
}

void EcranComandaModel::scoateBucata(const LinieComanda& linie) {
    if (poateAlegeBucati()) {
        mutareBucati_->scadeUna(linie);
        schimbat();
    }
}

void EcranComandaModel::mutaBucatiLa(const RandMasa& tinta) {
    if (!poateAlegeMasaTinta()) {
        return;
    }
    lucreazaInMutare([comandaId = *comandaId_, bucati = mutareBucati_->bucati(),
                      tintaId = tinta.id] { mutaBucati(comandaId, bucati, tintaId); });
}

void EcranComandaModel::unesteCu(const RandMasa& sursa) {
    if (!poateUni()) {
        return;
    }
    lucreazaInMutare(
        [comandaId = *comandaId_, sursaId = sursa.id] { unesteComenzi(comandaId, sursaId); });
}

void EcranComandaModel::lucreazaInMutare(std::function<void()> lucrare) {
    eroare_.clear();
    mutareBucati_->setInLucru(true);
    const std::uint64_t numar = panouriDeschise_;
    runOn<void>(*serial_, std::move(lucrare), [this, numar](Outcome<void> rezultat) {
        if (faza_ == Faza::Plecat) {
            return;
        }
        // The panel may have closed meanwhile (a panel opened over it): a refusal still shows.
        const bool deschis = numar == panouriDeschise_;
        if (!rezultat.ok()) {
            arataEroareaScrierii(rezultat);
        } else if (deschis) {
            mutareBucati_->goleste();  // those pieces are gone: the next move starts afresh
        }
        if (deschis) {
            mutareBucati_->setInLucru(false);
        }
        schimbat();
    });
    // Both change this order's lines, its tickets' lines and which tables are taken.
    reciteste();
    recitesteBonuri();
    recitesteMese();
    schimbat();
}

void EcranComandaModel::recitesteMese() {
    runOn<std::vector<RandMasa>>(
        *serial_, [] { return citesteMese(); },
        [this](Outcome<std::vector<RandMasa>> rezultat) {
            if (rezultat.ok()) {
                mese_ = std::move(*rezultat.value);
                schimbat();
            }
        });
}

}  // namespace velmora
