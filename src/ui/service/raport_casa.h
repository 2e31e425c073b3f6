#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/casa/sesiune_casa.h"
#include "printing/raport_tura.h"

namespace velmora {

// A shift report as the drawer's screen shows it: headed sections of rows, each a label and what
// it reads (an amount as formatLei writes it, a count, names), in the order of the paper.
struct RandRaport {
    std::string eticheta;
    std::string valoare;
    bool detaliu = false;  // a reason or rate under the row above it
    bool operator==(const RandRaport&) const = default;
};

struct SectiuneRaport {
    std::string titlu;
    std::vector<RandRaport> randuri;
    bool operator==(const SectiuneRaport&) const = default;
};

std::vector<SectiuneRaport> sectiuniRaport(const RaportTura& raport);

// "Raport Z nr. 3".
std::string titluRaport(const RaportTura& raport);
// "12.01.2027 08:05 – 12.01.2027 22:10".
std::string perioadaRaport(const RaportTura& raport);

// What a close shows per method once the count is confirmed.
struct ComparatieCasa {
    std::string metoda;  // "Numerar", "Card"
    std::int64_t asteptat_bani = 0;
    std::int64_t numarat_bani = 0;
    std::int64_t diferentaBani() const { return numarat_bani - asteptat_bani; }
    bool operator==(const ComparatieCasa&) const = default;
};

// Cash and card of a closed session's report; none for a report without a count (an X).
std::vector<ComparatieCasa> comparatii(const RaportTura& raport);

// A difference with its sign: "+5,00 lei", "-12,30 lei", "0,00 lei".
std::string textDiferenta(std::int64_t bani);

// "2027-01-12 08:05:03" -> "12.01.2027 08:05", as the tickets write a moment.
std::string textMoment(const std::string& moment);

}  // namespace velmora
