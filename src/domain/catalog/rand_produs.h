#pragma once

#include <cstdint>
#include <string>

namespace velmora {

// An active product as the service screens (and the recipes tab) get it.
struct RandProdus {
    std::int64_t id = 0;
    std::int64_t categorie_id = 0;
    std::string nume;
    std::int64_t pret_bani = 0;
    std::int64_t cota_tva = 0;
    std::int64_t pozitie = 0;
    std::int64_t activ = 1;

    bool operator==(const RandProdus&) const = default;
};

}  // namespace velmora
