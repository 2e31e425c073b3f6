/*
 * Keeps how many pieces of each line are chosen for moving. alese_ holds only counts above zero,
 * and a line that is absent counts as 0; each method that changes the map keeps this, so bucati()
 * can hand it over unfiltered.
 */
#include "ui/service/panou_mutare_bucati.h"

#include <algorithm>

namespace velmora {

std::int64_t PanouMutareBucati::alese(std::int64_t linieId) const {
    auto gasita = alese_.find(linieId);
    return gasita == alese_.end() ? 0 : gasita->second;
}

std::int64_t PanouMutareBucati::totalAlese() const {
    std::int64_t total = 0;
    for (const auto& [id, bucati] : alese_) {
        total += bucati;
    }
    return total;
}

void PanouMutareBucati::adaugaUna(const LinieComanda& linie) {
    if (alese(linie.id) < linie.cantitate) {
        ++alese_[linie.id];
    }
}

void PanouMutareBucati::alegeToata(const LinieComanda& linie) {
    if (linie.cantitate > 0) {
        alese_[linie.id] = linie.cantitate;
    }
}

void PanouMutareBucati::scadeUna(const LinieComanda& linie) {
    auto gasita = alese_.find(linie.id);
    // The test for end() comes first, as the decrement happens inside the condition. Going from 1
    // to 0 removes the entry.
    if (gasita != alese_.end() && --gasita->second <= 0) {
        alese_.erase(gasita);
    }
}

void PanouMutareBucati::potriveste(const std::vector<LinieComanda>& linii) {
    std::map<std::int64_t, std::int64_t> ramase;
    for (const LinieComanda& linie : linii) {
        // With 3 chosen and 2 left on the line, 2 stay; a line now at 0 is dropped.
        if (std::int64_t bucati = std::min(alese(linie.id), linie.cantitate); bucati > 0) {
            ramase[linie.id] = bucati;
        }
    }
    alese_ = std::move(ramase);
}

std::vector<BucatiDeMutat> PanouMutareBucati::bucati() const {
    std::vector<BucatiDeMutat> bucati;
    for (const auto& [id, numar] : alese_) {
        bucati.push_back({id, numar});
    }
    return bucati;
}

}  // namespace velmora
