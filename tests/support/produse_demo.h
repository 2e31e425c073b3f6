#pragma once

#include <cstdint>
#include <string>

namespace velmora::testing {

// A product of the demo data as adaugaProdus takes it.
struct ProdusDemo {
    std::int64_t id;
    std::string nume;
    std::int64_t pret_bani;
    std::int64_t cota_tva;
};

// Demo data: "Pizza Margherita" (category Pizza, 1) and "Cola 0.33l" (category Bauturi, 7);
// tables 1 to 14.
inline const ProdusDemo kPizza{1, "Pizza Margherita", 3200, 11};
inline const ProdusDemo kCola{20, "Cola 0.33l", 1000, 21};

}  // namespace velmora::testing
