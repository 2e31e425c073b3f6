#pragma once

#include <ctime>

namespace velmora::testing {

// The fixed moment of the golden tickets: 14.12.2025 21:05.
inline std::tm seara() {
    std::tm t{};
    t.tm_mday = 14;
    t.tm_mon = 11;
    t.tm_year = 125;
    t.tm_hour = 21;
    t.tm_min = 5;
    return t;
}

}  // namespace velmora::testing
