#pragma once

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

// The outcome of one payment attempt.
struct Incasare {
    bool incasata = false;  // the order is closed and its stock deducted
    std::string eroare;     // the message for the screen when it is not
    // The method on the receipt now in the fiscal folder for this order, whether written by this
    // attempt or an earlier one; nothing when no receipt was written.
    std::optional<std::string> modBonScris;
};

// The payment of an order by `modPlata` ("numerar" or "card"), run off the GUI thread after the
// screen's earlier actions on the order. It works on the order's lines as stored, so the receipt
// file and the stored total describe the same sale. When a fiscal folder is set the receipt file
// is written first and its method recorded on the open order right after; from then on the
// order's lines are fixed and every retry (same screen or not, either method) closes it with the
// receipt's method and writes no second file. `modBonScris` is the screen's own memory of a
// receipt written, for the case where recording it failed. The file's name is chosen once per
// order and stored on it before the file is written, so an attempt cut short between the file and
// its record (the program ended, the database failed) leaves a retry writing that same file again,
// never a second one. A settings or file failure stops with "Bon fiscal: " and the message, the
// order open and untouched but for that name. An order found closed counts as cashed.
Incasare incaseazaComanda(std::int64_t comandaId, const std::string& numeMasa,
                          const std::string& modPlata,
                          const std::optional<std::string>& modBonScris);

}  // namespace velmora
