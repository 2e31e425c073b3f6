#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace velmora {

// An active category as the service screens get it from the root.
struct RandCategorie {
    std::int64_t id = 0;
    std::string nume;
    std::string culoare;  // "#RRGGBB"
    std::int64_t pozitie = 0;
    std::int64_t activ = 1;
    // The station whose kitchen ticket carries the category's products; none for the kitchen
    // printer of the settings.
    std::optional<std::int64_t> statie_id = std::nullopt;

    bool operator==(const RandCategorie&) const = default;
};

}  // namespace velmora
