#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "domain/comenzi/incasare.h"

namespace velmora {

// The payment of part `numar` of a divided bill by `modPlata` ("numerar" or "card"): its own
// receipt in the fiscal file's format, listing only its pieces and its tip, written once
// whatever the interruptions and terminals (procedura_bon.h); then, in one transaction, the part
// is paid, its pieces' consumption deducted from stock, its payment recorded, and the order
// closed when no piece of it is left unpaid. A part without pieces is not cashed (kParteGoala).
Incasare incaseazaParte(std::int64_t comandaId, const std::string& numeMasa, std::int64_t numar,
                        const std::string& modPlata, const std::optional<std::string>& modBonScris,
                        std::chrono::milliseconds asteptare = kAsteptareAltaIncercare);

// A person's answer to kIntrebareBonTiparit for a part answered bonNeconfirmat, as
// confirmaBonFiscal is for a whole order.
Incasare confirmaBonParte(std::int64_t comandaId, const std::string& numeMasa, std::int64_t numar,
                          bool tiparit);

}  // namespace velmora
