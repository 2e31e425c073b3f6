#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "domain/comenzi/incasare.h"
#include "domain/comenzi/tinta_bon.h"

namespace velmora {

// The payment of `tinta` by `metoda`, run off the GUI thread. Without a fiscal folder it is
// closed with what is stored. With one, the receipt's method and file name are first recorded in
// one guarded step that also fixes what it lists, and only the attempt that recorded them writes
// the file, with what is then stored, once; it is closed right after. A failed write takes the
// record back, with "Bon fiscal: " and the host's message. An attempt that finds the receipt
// recorded by another waits `asteptare` for it to finish, then closes with a file still in the
// folder, or answers bonNeconfirmat when it is gone. `modBonScris` is the screen's memory of a
// receipt it wrote itself before failing to close: then it closes with it at once.
Incasare incaseazaTinta(const TintaBon& tinta, const std::string& metoda,
                        const std::optional<std::string>& modBonScris,
                        std::chrono::milliseconds asteptare);

// A person's answer to kIntrebareBonTiparit for a receipt answered bonNeconfirmat. `tiparit`: it
// closes with its recorded method and no file is written. Not printed: the receipt is written
// again under its name (unless it came back meanwhile), then it closes. The answer is kept.
Incasare confirmaBonTinta(const TintaBon& tinta, bool tiparit);

// The payment's answer for someone without the right to cash, as any other refusal; none when
// the person may cash.
std::optional<Incasare> refuzFaraDreptDeIncasare();

}  // namespace velmora
