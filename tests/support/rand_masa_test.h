#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "domain/catalog/rand_masa.h"

namespace velmora::testing {

// An active table as the overview reads it, placed at its id; occupied when `comanda` is given.
inline RandMasa masa(std::int64_t id, std::string nume, std::string zona = "Salon",
                     std::optional<std::int64_t> comanda = std::nullopt, std::int64_t total = 0) {
    return RandMasa{.id = id,
                    .nume = std::move(nume),
                    .zona = std::move(zona),
                    .pozitie = id,
                    .comanda_deschisa_id = comanda,
                    .total_deschis_bani = total};
}

}  // namespace velmora::testing
