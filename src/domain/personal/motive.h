#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/drepturi.h"
#include "domain/lista_motive.h"

namespace velmora {

// The reasons offered when a piece the kitchen already had is taken off an order; the
// administrator keeps them.
inline constexpr ListaMotive kMotiveAnulare{"motive", drept::kPersonal, "motiv"};

inline std::vector<RandMotiv> toateMotivele() {
    return toateMotivele(kMotiveAnulare);
}
inline std::vector<RandMotiv> motiveActive() {
    return motiveActive(kMotiveAnulare);
}

// The active people whose role may do `actiune`, by name: who can approve it.
struct Aprobator {
    std::int64_t id = 0;
    std::string nume;
    bool operator==(const Aprobator&) const = default;
};
std::vector<Aprobator> aprobatoriPentru(const std::string& actiune);

}  // namespace velmora
