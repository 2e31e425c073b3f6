#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/comenzi/linie_comanda.h"

namespace velmora {

// Closes the order with its payment method, closing time and total computed from the stored
// lines, and deducts the consumption of its recipes from stock with one "consum" journal row per
// ingredient, all in one transaction: either everything is written or nothing is. The order must
// still be open; an order already closed is left as it is and nothing is deducted again. Throws
// HostError with the database's message.
void inchideComanda(std::int64_t comandaId, const std::string& modPlata);

// The stock deduction of one order as set-based statements, run by inchideComanda inside its
// transaction ($1 the order id, $3 the journal reference). Each statement only acts while the
// order is still open, so a closed order is never deducted twice.
const std::string& descarcaGestiune();

// The journal reference of an order's consumption, e.g. "comanda #17".
std::string referintaComanda(std::int64_t comandaId);

// The payment's own texts.
inline constexpr const char* kPrefixBonFiscal = "Bon fiscal: ";
inline constexpr const char* kComandaDejaIncasata = "Comanda a fost deja încasată.";
inline constexpr const char* kIntrebareBonTiparit =
    "Bonul fiscal a fost tipărit de casa de marcat?";
inline constexpr const char* kFaraFolderBonFiscal = "folderul bonurilor fiscale nu este setat.";
// The answers kept in comenzi.bon_confirmat.
inline constexpr const char* kBonTiparit = "tiparit";
inline constexpr const char* kBonNetiparit = "netiparit";

// How long a payment that finds the order's receipt recorded by another attempt waits for that
// attempt to write the file and close the order before it decides for itself.
inline constexpr std::chrono::milliseconds kAsteptareAltaIncercare{2000};

// The outcome of one payment attempt.
struct Incasare {
    bool incasata = false;  // closed by this attempt, its stock deducted
    // Found closed by another attempt or terminal; eroare holds kComandaDejaIncasata.
    bool dejaIncasata = false;
    // The receipt was recorded but its file is gone from the folder and the order is still open:
    // the register may have printed it. Only a person can tell (confirmaBonFiscal).
    bool bonNeconfirmat = false;
    std::string eroare;  // the message for the screen when it is not cashed
    // The method on the receipt this attempt wrote; the screen keeps it for its next attempt.
    std::optional<std::string> modBonScris;
};

// The payment of an order by `modPlata` ("numerar" or "card"), run off the GUI thread after the
// screen's earlier actions on the order. Without a fiscal folder the order is closed with its
// stored lines. With one, the receipt's method and file name are first recorded on the order in
// one guarded step that also fixes its lines (every line write is refused from then on), and
// only the attempt that recorded them writes the file, with the lines then stored, once; the
// order is closed right after. A failed write takes the record back (the order stays open and
// unchanged), with "Bon fiscal: " and the host's message. An attempt that finds the receipt
// recorded by another waits `asteptare` for it to finish, then closes with a file still in the
// folder, or answers bonNeconfirmat when it is gone. `modBonScris` is the screen's memory of a
// receipt it wrote itself before failing to close: then the order closes with it at once. An
// order with no line is neither recorded nor closed (nothing in the answer).
Incasare incaseazaComanda(std::int64_t comandaId, const std::string& numeMasa,
                          const std::string& modPlata,
                          const std::optional<std::string>& modBonScris,
                          std::chrono::milliseconds asteptare = kAsteptareAltaIncercare);

// A person's answer to kIntrebareBonTiparit for an order answered bonNeconfirmat. `tiparit`:
// the order closes with its recorded method and no file is written. Not printed: the receipt is
// written again under its name (unless it came back meanwhile), then the order closes. The answer
// is kept on the order either way.
Incasare confirmaBonFiscal(std::int64_t comandaId, const std::string& numeMasa, bool tiparit);

}  // namespace velmora
