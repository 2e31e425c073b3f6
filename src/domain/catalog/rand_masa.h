#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace velmora {

// One table with its open order and the open total: a tile of the tables overview (active tables
// only) or a row of the administration list (every table, no total). Fields keep the query's
// column names.
struct RandMasa {
    std::int64_t id = 0;
    std::string nume;
    std::string zona;
    std::int64_t pozitie = 0;
    std::int64_t activ = 1;
    std::optional<std::int64_t> comanda_deschisa_id;  // none when the table is free
    std::int64_t total_deschis_bani = 0;

    bool ocupata() const { return comanda_deschisa_id.has_value(); }
    bool operator==(const RandMasa&) const = default;
};

}  // namespace velmora
