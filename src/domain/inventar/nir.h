#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velmora {

// One line of a goods receipt to be written: a quantity above 0 of an ingredient, and its unit
// price in bani (0 when none was given).
struct LinieNir {
    std::int64_t ingredient_id = 0;
    double cantitate = 0;
    std::int64_t pret_unitar_bani = 0;

    bool operator==(const LinieNir&) const = default;
};

// The journal reference of a receipt's lines, e.g. "NIR 1234".
std::string referintaNir(const std::string& numar);

// Stores the note, then for each line in order its receipt line, its stock increase and its
// 'intrare' journal row; lines of the same ingredient are never merged. All in one transaction:
// a failure part-way leaves nothing written, its audit event ("nir") included. Needs the right
// to manage the stock. Throws HostError.
void salveazaNir(const std::string& numar, const std::string& furnizor,
                 const std::vector<LinieNir>& linii);

}  // namespace velmora
