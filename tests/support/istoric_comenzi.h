#pragma once

#include <cstdint>
#include <string>

namespace velmora {

// Fills the database behind bazaDeDate() with a sales history: closed orders with their lines,
// spread over a period, for benchmarks and for trying the reports on realistic volumes. Orders
// use the active tables and products; each day's orders fall between 10:00 and 23:00 with
// increasing ids, two in five are paid in cash and the rest by card.
struct OptiuniIstoric {
    std::int64_t comenzi = 100000;
    std::int64_t zile = 365;
    std::string ultimaZi;  // "YYYY-MM-DD", the period's last day; empty for today
    std::uint32_t samanta = 1;
};

struct IstoricGenerat {
    std::int64_t comenzi = 0;
    std::int64_t linii = 0;
    std::string primaZi;
    std::string ultimaZi;
};

// Throws HostError with the database's message.
IstoricGenerat genereazaIstoric(const OptiuniIstoric& optiuni);

}  // namespace velmora
