#pragma once

#include <cstdint>
#include <vector>

#include "domain/rapoarte/vanzari.h"

namespace velmora {

// The sales of one drawer session instead of a range of days: what its journal holds (sales by
// method and tips, the orders they belong to) and, by product name, the lines of the orders it
// cashed whole and the pieces of the parts it cashed on their own. Throw HostError.
SumarVanzari sumarVanzariSesiune(std::int64_t sesiuneId);
std::vector<VanzareProdus> vanzariPeProdusSesiune(std::int64_t sesiuneId);

}  // namespace velmora
