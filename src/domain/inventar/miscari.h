#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "store/row.h"

namespace velmora {

// One row of the stock movements journal, with its ingredient's name and unit.
struct MiscareStoc {
    std::int64_t id = 0;
    std::int64_t ingredient_id = 0;
    std::string nume_ingredient;
    std::string um;
    std::string tip;  // "intrare", "consum" or "ajustare"
    double cantitate = 0;
    std::string referinta;  // empty when the row has none
    std::string data;

    bool operator==(const MiscareStoc&) const = default;
};

MiscareStoc citesteMiscare(const store::Row& rand);

// The newest `limita` journal rows, highest id first. Throws HostError.
std::vector<MiscareStoc> miscariStoc(std::int64_t limita = 100);

}  // namespace velmora
