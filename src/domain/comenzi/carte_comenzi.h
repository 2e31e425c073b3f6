#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/comenzi/linie_comanda.h"
#include "domain/personal/aprobare.h"

namespace velmora {

// Why a write to an order was refused: it was cashed or cancelled meanwhile, or its fiscal
// receipt is already in the fiscal folder, which fixes what was sold.
inline constexpr const char* kComandaNuEDeschisa = "Comanda nu mai este deschisă.";
inline constexpr const char* kBonFiscalDejaScris =
    "Bonul fiscal al comenzii a fost deja scris: comanda se poate doar încasa.";

// The order book: a table's open order and its lines. Every operation writes at most once, so it
// takes effect whole or not at all; each throws HostError with the database's message. The order
// screen runs them on its serial lane, which keeps the line key. Each write acts only while its
// order is open (and, for the lines, while no fiscal receipt was written for it) and otherwise
// throws HostError with one of the two texts above, so a cashed sale never changes.
//
// A lost answer: adding and taking off a piece are the writes that a second try would repeat, so
// they go through ScriereLinie and, when the connection breaks before the database answered,
// throw ScriereIntrerupta saying whether the piece was added (or taken off). Every other write
// here can be made again safely: opening finds the open order, moving onto the table the order
// is already on moves nothing, marking sends never raises a count past what the ticket carried,
// and cancelling acts only on an open empty order.

// The id of the table's open order, created when the table has none. Creating is one statement
// that checks and inserts at once, so two openings of one free table end on the same order.
std::int64_t deschideComanda(std::int64_t masaId);

// The order's lines in creation order.
std::vector<LinieComanda> citesteLinii(std::int64_t comandaId);

// Adds one piece: grows the line of the same product at the same unit price, or starts a line
// that copies the product's name, price and VAT rate.
void adaugaProdus(std::int64_t comandaId, std::int64_t produsId, const std::string& nume,
                  std::int64_t pretBani, std::int64_t cotaTva);

template <typename Produs>
void adaugaProdus(std::int64_t comandaId, const Produs& produs) {
    adaugaProdus(comandaId, produs.id, produs.nume, produs.pret_bani, produs.cota_tva);
}

// Removes one piece of `linie` as the caller holds it: a line of one piece is deleted. While
// login is on it takes off only a piece the kitchen has not had; for one it had, it throws
// kBucataTrimisaCereMotiv and the screen asks for scoateBucataTrimisa.
void scadeLinie(const LinieComanda& linie);

inline constexpr const char* kBucataTrimisaCereMotiv =
    "Produsul a fost trimis la bucătărie: alege un motiv.";
inline constexpr const char* kLiniaSAschimbat =
    "Linia s-a schimbat între timp. Verific-o și încearcă din nou.";

// Takes off one piece of `linie` that the kitchen already had, with `motiv` from the back
// office's list. Someone without the right to do so needs `aprobare` from someone who has it; it
// is used up here. The piece, the reason and both people go in anulari and in the audit log with
// the removal, in one transaction. While login is off it is scadeLinie, as before there was staff.
void scoateBucataTrimisa(const LinieComanda& linie, const std::string& motiv,
                         std::optional<Aprobare> aprobare);

// Gives `linie` the note `nota` (blanks at both ends dropped; empty removes it). A line with a
// note no longer takes the taps of its product, which start a line of their own. When the kitchen
// has pieces of the line already, the station's MODIFICARE slip is kept with the change. Throws
// HostError (kNotaPreaLunga for a note past kLungimeNota characters).
void seteazaNota(const LinieComanda& linie, const std::string& nota);

inline constexpr std::size_t kLungimeNota = 60;
inline constexpr const char* kNotaPreaLunga = "Nota poate avea cel mult 60 de caractere.";

// Records every piece of the order as sent.
void marcheazaTrimise(std::int64_t comandaId);

// What one kitchen ticket carried for a line: its quantity when the ticket was built.
struct LinieTrimisa {
    std::int64_t id = 0;
    std::int64_t cantitate = 0;
};

// Records what a kitchen ticket carried, line by line, in one statement. Pieces added while the
// ticket was printing stay unsent; a line removed meanwhile is skipped; the sent count never
// exceeds the line's quantity, so running it twice changes nothing more.
void marcheazaTrimiseDupaBon(std::int64_t comandaId, const std::vector<LinieTrimisa>& bon);

// Moves the order to `masaId`; false (and nothing changed) when that table has an open order.
// The check and the move are one statement.
bool mutaComanda(std::int64_t comandaId, std::int64_t masaId);

// Cancels the order when it is open and has no lines; otherwise changes nothing.
void anuleazaComandaGoala(std::int64_t comandaId);

}  // namespace velmora
