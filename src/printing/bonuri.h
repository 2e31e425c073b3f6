#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "printing/text_bon.h"

namespace velmora {

// Pieces of one product still to be sent to the kitchen.
struct ArticolBucatarie {
    std::string nume;
    std::int64_t cantitate = 0;
};

// One line of the guest's bill.
struct ArticolNota {
    std::string nume;
    std::int64_t cantitate = 0;
    std::int64_t pret_unitar_bani = 0;
};

// The kitchen ticket: table and zone, time, then each item at double size; no prices.
std::vector<std::uint8_t> bonBucatarie(std::string_view masa, std::string_view zona,
                                       const std::vector<ArticolBucatarie>& articole,
                                       const std::tm& moment = oraLocalaAcum());

// The informative bill: one row per item with its amount, and `totalBani` as given.
std::vector<std::uint8_t> notaDePlata(std::string_view masa,
                                      const std::vector<ArticolNota>& articole,
                                      std::int64_t totalBani,
                                      const std::tm& moment = oraLocalaAcum());

// The short ticket printed from the settings screen to try a printer.
std::vector<std::uint8_t> bonDeTest(const std::tm& moment = oraLocalaAcum());

}  // namespace velmora
