/*
 * Keeps the state of the kitchen tickets panel and runs its database work on the lane. An action
 * goes through ruleaza(), which marks the panel busy, runs the work and then calls incarca() to
 * read the tickets again. Members change outside the lane's work, in the completions or the calls
 * themselves, and schimbat() then tells the listener.
 */
#include "ui/service/panou_bonuri.h"

#include "domain/baza_sql.h"

namespace velmora {

PanouBonuri::PanouBonuri(Executor& executor) : lane_(executor.newLane()) {}

PanouBonuri::~PanouBonuri() = default;

void PanouBonuri::incarca() {
    struct Citire {
        std::vector<BonBucatarie> bonuri;
        std::vector<Destinatie> statii;
    };
    runOn<Citire>(
        *lane_,
        [] {
            // The work fills a local Citire and touches no member; the completion moves it in.
            Citire citire{citesteBonuri(std::nullopt), {}};
            citire.statii.push_back(destinatia(bazaDeDate(), std::nullopt));
            for (const RandStatie& statie : toateStatiile()) {
                if (statie.esteActiva()) {
                    citire.statii.push_back(
                        {statie.id, statie.nume, statie.adresa, statie.adresa_rezerva});
                }
            }
            return citire;
        },
        [this](Outcome<Citire> citire) {
            if (citire.ok()) {
                bonuri_ = std::move(citire.value->bonuri);
                statii_ = std::move(citire.value->statii);
            } else {
                // Only a failed read writes mesaj_, so the error of an action outlives the reload
                // that follows it.
                mesaj_ = citire.error;
            }
            schimbat();
        });
}

void PanouBonuri::actioneaza(std::int64_t bonId, ActiuneBon actiune) {
    if (ocupat_) {
        return;
    }
    switch (actiune) {
        case ActiuneBon::AltaStatie:
            // Nothing runs yet: the choice stays open until trimiteLa() or renuntaStatie().
            alegeStatiaPentru_ = bonId;
            schimbat();
            return;
        case ActiuneBon::Reincearca:
            return ruleaza([bonId] { reincearcaBon(bonId); });
        case ActiuneBon::Retipareste:
            return ruleaza([bonId] { retiparesteBon(bonId); });
        case ActiuneBon::ATiparit:
            return ruleaza([bonId] { marcheazaBonTiparit(bonId); });
        case ActiuneBon::Anuleaza:
            return ruleaza([bonId] { anuleazaBon(bonId); });
    }
}

void PanouBonuri::trimiteLa(const Destinatie& statie) {
    if (!alegeStatiaPentru_ || ocupat_) {
        return;
    }
    // Copied before reset() empties the optional; the work needs it later.
    const std::int64_t bonId = *alegeStatiaPentru_;
    alegeStatiaPentru_.reset();
    ruleaza([bonId, id = statie.statieId] { trimiteBonLaStatie(bonId, id); });
}

void PanouBonuri::renuntaStatie() {
    alegeStatiaPentru_.reset();
    schimbat();
}

void PanouBonuri::ruleaza(std::function<void()> lucrare) {
    // Set before the work is queued, so a second tap is dropped by actioneaza() and trimiteLa().
    ocupat_ = true;
    mesaj_.clear();
    runOn<void>(*lane_, std::move(lucrare), [this](Outcome<void> rezultat) {
        ocupat_ = false;
        if (!rezultat.ok()) {
            mesaj_ = rezultat.error;
        }
        incarca();
    });
    schimbat();
}

void PanouBonuri::schimbat() {
    if (laSchimbare_) {
        laSchimbare_();
    }
}

}  // namespace velmora
