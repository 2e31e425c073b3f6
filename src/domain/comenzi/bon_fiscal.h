#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "domain/comenzi/linie_comanda.h"
#include "domain/comenzi/plata_bon.h"

namespace velmora {

// The fiscal receipt file read by the cash register's connector: "[BON]", the order, table and
// payment method, one "articol=name|quantity|unit price|VAT" line per order line, the total,
// "[SFARSIT]", each ended by LF. Names keep their diacritics. The format has no escape, so a
// "|" in a product name is written as "/" and a line break in any name as a blank: every line
// keeps exactly its fields and the file exactly its lines.
std::string textBonFiscal(std::int64_t comandaId, std::string_view masa,
                          const std::vector<LinieComanda>& linii, std::string_view modPlata);

// A receipt paid by `plati` (at least one): the first payment's method on "mod_plata=", the tips
// together as one more article "Bacșiș|1|<tips>|0", and, only when the payments use more than
// one method, one "plata=<method>|<amount with its tip>" line per payment before "total=". The
// total is that of every article, the tip included. One payment without a tip gives the text
// above exactly.
struct BonFiscal {
    std::int64_t comandaId = 0;
    std::string masa;
    std::vector<LinieComanda> linii;  // for a part, each line with the part's pieces as cantitate
    std::vector<PlataBon> plati;
};
std::string textBonFiscal(const BonFiscal& bon);

inline constexpr const char* kArticolBacsis = "Bacșiș";

// "bon_<milliseconds since 1970 UTC>_<order id>.txt".
std::string numeBonFiscal(std::int64_t comandaId, std::chrono::system_clock::time_point moment);

// Writes the receipt file into `folder` through the host's scrie_fisier command. Throws HostError
// with the host's message when the folder is missing or the file cannot be written.
void scrieBonFiscal(
    const std::string& folder, std::int64_t comandaId, std::string_view masa,
    const std::vector<LinieComanda>& linii, std::string_view modPlata,
    std::chrono::system_clock::time_point moment = std::chrono::system_clock::now());
// The same under a name chosen before (numeBonFiscal at an earlier moment); a file already there
// under that name is replaced.
void scrieBonFiscal(const std::string& folder, const std::string& nume, std::int64_t comandaId,
                    std::string_view masa, const std::vector<LinieComanda>& linii,
                    std::string_view modPlata);

// Writes `bon` under the name `nume` as scrieBonFiscal above does.
void scrieBonFiscal(const std::string& folder, const std::string& nume, const BonFiscal& bon);

// Whether the receipt file `nume` is still in `folder` (the connector removes what it takes),
// through the host's exista_fisier command. Throws HostError with the host's message when the
// folder is missing or cannot be examined.
bool bonFiscalExista(const std::string& folder, const std::string& nume);

}  // namespace velmora
