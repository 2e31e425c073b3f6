#pragma once

#include <cstdint>
#include <string>

namespace velmora {

// An active category as the service screens get it from the root.
struct RandCategorie {
    std::int64_t id = 0;
    std::string nume;
    std::string culoare;  // "#RRGGBB"
    std::int64_t pozitie = 0;
    std::int64_t activ = 1;

    bool operator==(const RandCategorie&) const = default;
};

}  // namespace velmora
