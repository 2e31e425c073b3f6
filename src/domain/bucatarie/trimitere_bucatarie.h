#pragma once

#include <cstdint>
#include <string>

namespace velmora {

// Keeps one kitchen ticket per station for the order's pieces that the kitchen has neither had
// nor has on a ticket on its way, each with its print job waiting, in one transaction; the print
// worker sends them. Answers how many tickets were kept (0 when nothing waits). Two terminals
// sending one order at once keep each piece on one ticket only: a send that finds tickets kept
// after its own reading reads again. Throws HostError, kImprimantaNeconfigurata when a station
// has no printer address (then nothing is kept).
int trimiteLaBucatarie(std::int64_t comandaId, const std::string& numeMasa,
                       const std::string& zona);

}  // namespace velmora
