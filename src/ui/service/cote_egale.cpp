/*
 * Keeps the number of shares within its bounds and pairs each amount worked out from the total
 * with the method and tip stored at the same index.
 */
#include "ui/service/cote_egale.h"

namespace velmora {

void CoteEgale::scade() {
    if (poateScadea()) {
        --numar_;
    }
}

void CoteEgale::creste() {
    if (poateCreste()) {
        ++numar_;
    }
}

// Accepts an index past numar_ too, as long as it is below kMaxParti; beyond that `at` throws
// std::out_of_range.
void CoteEgale::setMod(int cota, ModPlata mod) {
    moduri_.at(static_cast<std::size_t>(cota)) = mod;
}

void CoteEgale::setBacsis(int cota, std::int64_t bani) {
    bacsis_.at(static_cast<std::size_t>(cota)) = bani;
}

std::vector<PlataBon> CoteEgale::plan(std::int64_t total) const {
    std::vector<PlataBon> plati;
    const std::vector<std::int64_t> sumeCote = sume(total);
    for (std::size_t i = 0; i < sumeCote.size(); ++i) {
        plati.push_back({moduri_.at(i), sumeCote[i], bacsis_.at(i)});
    }
    return plati;
}

}  // namespace velmora
