#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/comenzi/incasare.h"
#include "domain/comenzi/linie_comanda.h"
#include "domain/comenzi/plata_bon.h"

namespace velmora {

// Closes the order with its payment method, closing time and total computed from the stored
// lines, and deducts the consumption of its recipes from stock with one "consum" journal row per
// ingredient, all in one transaction: either everything is written or nothing is. The order must
// still be open, and no part of it being cashed on its own; an order already closed is left as it
// is and nothing is deducted again. Its payment record is written with the closing. Throws
// HostError with the database's message.
void inchideComanda(std::int64_t comandaId, const std::string& modPlata);

// The stock deduction of one order as set-based statements, run by inchideComanda inside its
// transaction ($1 the order id, $3 the journal reference), only while `conditie` holds (SQL over
// the same placeholders), so a closed order is never deducted twice.
std::string descarcaGestiune(const std::string& conditie);

// The journal reference of an order's consumption, e.g. "comanda #17".
std::string referintaComanda(std::int64_t comandaId);

// Why a payment of the whole order was refused.
inline constexpr const char* kNotaImpartita =
    "Nota este împărțită: încasează părțile din „Împarte nota”.";
inline constexpr const char* kNotaSchimbata = "Nota s-a schimbat între timp: împarte din nou suma.";
inline constexpr const char* kPlataMixtaOprita =
    "Casa de marcat nu primește plăți mixte pe același bon (Setări → Plată mixtă pe bonul "
    "fiscal). Împarte nota pe produse: fiecare parte are bonul ei.";
inline constexpr const char* kPlataFaraSuma = "Fiecare plată trebuie să aibă o sumă.";

// Whether the cash register's connector takes several methods on one receipt (the setting
// "Plată mixtă pe bonul fiscal", off until turned on). Throws HostError.
bool plataMixtaPeBon();

// The payment of the whole order by `modPlata` ("numerar" or "card"), run off the GUI thread
// after the screen's earlier actions on the order: the receipt is written once and the order
// closed (procedura_bon.h). Without a fiscal folder the order is closed with its stored lines.
// With one, the receipt's method and file name are first recorded on the order in one guarded
// step that also fixes its lines (every line write is refused from then on). An order with no
// line is neither recorded nor closed (nothing in the answer).
Incasare incaseazaComanda(std::int64_t comandaId, const std::string& numeMasa,
                          const std::string& modPlata,
                          const std::optional<std::string>& modBonScris,
                          std::chrono::milliseconds asteptare = kAsteptareAltaIncercare);

// The same for a receipt that lists the whole order and is paid by `plati`: shares that must add
// up to the order's total as stored (else kNotaSchimbata), each with its tip. One payment without
// a tip is the payment above exactly. Several methods need plataMixtaPeBon() (else
// kPlataMixtaOprita). The shares are recorded with the receipt, so a receipt written again after
// an interruption carries the same ones, and each becomes a payment record at the closing.
Incasare incaseazaComanda(std::int64_t comandaId, const std::string& numeMasa,
                          const std::vector<PlataBon>& plati,
                          const std::optional<std::string>& modBonScris,
                          std::chrono::milliseconds asteptare = kAsteptareAltaIncercare);

// A person's answer to kIntrebareBonTiparit for an order answered bonNeconfirmat. `tiparit`:
// the order closes with its recorded method and no file is written. Not printed: the receipt is
// written again under its name (unless it came back meanwhile), then the order closes. The answer
// is kept on the order either way.
Incasare confirmaBonFiscal(std::int64_t comandaId, const std::string& numeMasa, bool tiparit);

}  // namespace velmora
