#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "printing/bonuri_bucatarie.h"  // callers of bonBucatarie include this header
#include "printing/text_bon.h"

namespace velmora {

// One line of the guest's bill.
struct ArticolNota {
    std::string nume;
    std::int64_t cantitate = 0;
    std::int64_t pret_unitar_bani = 0;
};

// The informative bill: one row per item with its amount, and `totalBani` as given.
std::vector<std::uint8_t> notaDePlata(std::string_view masa,
                                      const std::vector<ArticolNota>& articole,
                                      std::int64_t totalBani,
                                      const std::tm& moment = oraLocalaAcum());

// The short ticket printed from the settings screen to try a printer.
std::vector<std::uint8_t> bonDeTest(const std::tm& moment = oraLocalaAcum());

// The line put above a ticket sent on to another station instead of its own.
std::string antetRedirectionat(std::string_view statie);

// The line put above a ticket printed again; the ticket under it keeps its original time.
inline constexpr std::string_view kAntetReimprimare = "REIMPRIMARE";

// A finished ticket with one centred bold line above it, such as the two above. The ticket's
// bytes follow unchanged: they open with their own init, which resets the header's settings.
std::vector<std::uint8_t> bonCuAntet(std::string_view antet, const std::vector<std::uint8_t>& bon);

}  // namespace velmora
