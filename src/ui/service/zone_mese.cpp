/*
 * Searches the zones found so far for each table and opens a new one when none matches, so zones
 * A, B, A give A two tables and B one.
 */
#include "ui/service/zone_mese.h"

#include <algorithm>

namespace velmora {

std::vector<ZonaMese> grupeazaPeZone(const std::vector<RandMasa>& mese) {
    std::vector<ZonaMese> zone;
    for (const RandMasa& masa : mese) {
        auto zona = std::find_if(zone.begin(), zone.end(),
                                 [&masa](const ZonaMese& z) { return z.nume == masa.zona; });
        if (zona == zone.end()) {
            zone.push_back({masa.zona, {}});
            // push_back may move the elements, so the iterator is taken again.
            zona = std::prev(zone.end());
        }
        zona->mese.push_back(masa);
    }
    return zone;
}

}  // namespace velmora
