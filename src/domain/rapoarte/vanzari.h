#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velmora {

// The sums of the orders cashed in a range of days.
struct SumarVanzari {
    std::int64_t total_bani = 0;
    std::int64_t nr_note = 0;
    std::int64_t numerar_bani = 0;
    std::int64_t card_bani = 0;
    std::int64_t bacsis_bani = 0;  // tips, apart from the sales

    bool operator==(const SumarVanzari&) const = default;
};

// The pieces and the amount sold under one product name in a range of days.
struct VanzareProdus {
    std::string nume_produs;
    std::int64_t bucati = 0;
    std::int64_t suma_bani = 0;

    bool operator==(const VanzareProdus&) const = default;
};

// The two statements, with the from date as $1 and the to date as $2.
extern const std::string kSumarVanzariSql;
extern const std::string kVanzariPeProdusSql;

// Both read the closed orders whose closing date (YYYY-MM-DD, both ends included) lies between
// `deLa` and `panaLa`, through bazaDeDate(). They throw HostError with the host's message.
SumarVanzari sumarVanzari(const std::string& deLa, const std::string& panaLa);
std::vector<VanzareProdus> vanzariPeProdus(const std::string& deLa, const std::string& panaLa);

// Today's local date as YYYY-MM-DD.
std::string dataDeAzi();

}  // namespace velmora
