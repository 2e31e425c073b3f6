#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/comenzi/mod_plata.h"

namespace velmora {

// One payment toward a receipt: its method, the share of the sale it pays and the tip given on
// top of it, in bani.
struct PlataBon {
    ModPlata mod = ModPlata::Numerar;
    std::int64_t suma_bani = 0;
    std::int64_t bacsis_bani = 0;

    bool operator==(const PlataBon&) const = default;
};

// The tips of all the payments together.
std::int64_t totalBacsis(const std::vector<PlataBon>& plati);
// Whether the payments use more than one method.
bool platiMixte(const std::vector<PlataBon>& plati);

// `total` split into `parti` shares that differ by at most one ban and add up to it exactly
// (largest remainder over equal weights: the first total % parti shares carry the extra ban).
// `parti` below 1 gives no share.
std::vector<std::int64_t> imparteEgal(std::int64_t total, int parti);

// The shares as a person checks them, equal ones grouped in order: "2 × 33,34 lei + 1 × 33,33
// lei".
std::string regulaImpartire(const std::vector<std::int64_t>& sume);

// The payments kept with a receipt paid in several shares, as JSON [[method, amount, tip], …],
// and back. A text that is not such a list gives none.
std::string textPlanPlati(const std::vector<PlataBon>& plati);
std::optional<std::vector<PlataBon>> planPlatiDinText(std::string_view text);

}  // namespace velmora
