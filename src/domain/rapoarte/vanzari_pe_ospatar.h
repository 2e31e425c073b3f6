#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velmora {

// One person's part of a range of days: the orders they opened that were cashed in it, their
// sum, the pieces they took off after the kitchen had them, and the tips they cashed.
struct VanzareOspatar {
    std::int64_t persoana_id = 0;
    std::string nume;
    std::int64_t nr_note = 0;
    std::int64_t total_bani = 0;
    std::int64_t bucati_anulate = 0;
    std::int64_t bacsis_bani = 0;  // the tips they cashed

    bool operator==(const VanzareOspatar&) const = default;
};

// The people with orders or removed pieces between `deLa` and `panaLa` (YYYY-MM-DD, both ends
// included), by sales, then name. Orders taken while nobody was logged in belong to nobody and
// are not in it, so a restaurant without staff gets no rows. Throws HostError.
std::vector<VanzareOspatar> vanzariPeOspatar(const std::string& deLa, const std::string& panaLa);

}  // namespace velmora
