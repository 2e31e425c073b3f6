#pragma once

#include <string>
#include <vector>

#include "domain/catalog/rand_masa.h"

namespace velmora {

// The tables of one zone, in list order.
struct ZonaMese {
    std::string nume;
    std::vector<RandMasa> mese;
};

// Groups the overview rows by zone: zones in the order of their first appearance, compared as
// exact texts ("Salon" and "salon" are two zones); tables keep the list order inside a zone.
std::vector<ZonaMese> grupeazaPeZone(const std::vector<RandMasa>& mese);

}  // namespace velmora
