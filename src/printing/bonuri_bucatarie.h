#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "printing/text_bon.h"

namespace velmora {

// Pieces of one product for the kitchen, with the waiter's note for them ("fără ceapă").
struct ArticolBucatarie {
    std::string nume;
    std::int64_t cantitate = 0;
    std::string nota{};  // empty: no note; the initializer lets callers leave it out
};

// The kitchen ticket: table and zone, time, then each item at double size, its note (if any)
// under it at normal size; no prices.
std::vector<std::uint8_t> bonBucatarie(std::string_view masa, std::string_view zona,
                                       const std::vector<ArticolBucatarie>& articole,
                                       const std::tm& moment = oraLocalaAcum());

// Pieces taken off an order already in the kitchen, laid out as the kitchen ticket; the reason
// and who took them off follow the items, each only when given.
std::vector<std::uint8_t> bonAnulare(std::string_view masa, std::string_view zona,
                                     const std::vector<ArticolBucatarie>& articole,
                                     std::string_view cine, std::string_view motiv,
                                     const std::tm& moment = oraLocalaAcum());

// An order moved to another table: "Masa 3 → Masa 7" at double size. The two tables may lie in
// different zones, so no zone line; a caller wanting one puts it in `deLa` and `la`.
std::vector<std::uint8_t> bonMutare(std::string_view deLa, std::string_view la,
                                    const std::tm& moment = oraLocalaAcum());

// Some pieces moved to another table: the MUTARE heading, then the pieces that moved, laid out
// as on the kitchen ticket (each note under its item), so the station knows which of its pieces
// now go to `la`.
std::vector<std::uint8_t> bonMutareBucati(std::string_view deLa, std::string_view la,
                                          const std::vector<ArticolBucatarie>& articole,
                                          const std::tm& moment = oraLocalaAcum());

// Notes changed on items already in the kitchen: each item with its new note, and an empty note
// printed as "fără notă", since for a changed item it means the old note no longer holds.
std::vector<std::uint8_t> bonModificare(std::string_view masa, std::string_view zona,
                                        const std::vector<ArticolBucatarie>& articole,
                                        const std::tm& moment = oraLocalaAcum());

}  // namespace velmora
