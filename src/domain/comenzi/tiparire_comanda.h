#pragma once

#include <string>
#include <vector>

#include "domain/comenzi/linie_comanda.h"
#include "domain/imprimanta.h"

namespace velmora {

// Printing from the order screen: each reads the settings afresh, builds its ticket and sends it.
// They throw HostError with the host's message, or with kImprimantaNeconfigurata when no printer
// address applies.

// The kitchen ticket of the pieces not yet sent of `linii` (lines with nothing left to send are
// left out), on the kitchen printer.
void tiparesteBonBucatarie(const std::string& numeMasa, const std::string& zona,
                           const std::vector<LinieComanda>& linii);

// The informative bill of all `linii`, on the bill printer or else the kitchen printer.
void tiparesteNotaDePlata(const std::string& numeMasa, const std::vector<LinieComanda>& linii);

}  // namespace velmora
