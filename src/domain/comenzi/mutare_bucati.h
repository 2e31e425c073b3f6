#pragma once

#include <cstdint>
#include <vector>

namespace velmora {

// Pieces going from one table's open order to another's: chosen pieces to another table, or
// another table's whole order into this one ("Unește"). Each is one transaction with its audit
// event and the MUTARE slips of the stations that have the pieces, and needs the right to move
// orders. Each throws HostError: with one of the texts below; with the order book's
// kComandaNuEDeschisa or kBonFiscalDejaScris for this order, and kLiniaSAschimbat for pieces a line
// no longer holds (or an order that kept changing while it was read); with the database's refusal
// to take away pieces of a part of the bill whose receipt is recorded or which is paid; or with
// the database's message. A refusal changes nothing.
//
// What the kitchen has travels with the pieces. A line that goes whole is the same row in the
// other order: its sent count, its note and its pieces on tickets still on their way go with it.
// A line that goes in part keeps its row for the pieces that stay, and the pieces that go make a
// line of their own in the other order (never joined to a line it has), with the same product,
// price, VAT rate, note and waiter. Of the line's pieces, those that go take the ones the kitchen
// has not had first, then sent ones, and last the ones on a ticket still on its way, from the
// newest ticket; such a ticket then carries those pieces as the new line's, so when it prints
// each line counts as sent exactly what it carried for that line. Nothing sent is forgotten and
// nothing is sent twice, and the pieces still to send reach the kitchen with their table's next
// ticket.

// Pieces of one line of the order, as the screen chose them.
struct BucatiDeMutat {
    std::int64_t linie_id = 0;
    std::int64_t bucati = 0;
};

inline constexpr const char* kNimicDeMutat = "Alege bucățile de mutat.";
inline constexpr const char* kMutarePeAceeasiMasa = "Bucățile sunt deja la această masă.";
inline constexpr const char* kUnireCuAceeasiMasa = "O masă nu se poate uni cu ea însăși.";
inline constexpr const char* kMasaNuExista = "Masa aleasă nu mai există.";
inline constexpr const char* kMasaFaraComanda = "Masa aleasă nu are o comandă deschisă.";
inline constexpr const char* kBonFiscalMasaAleasa =
    "Bonul fiscal al mesei alese a fost deja scris: comanda ei se poate doar încasa.";

// Moves `bucati` of the order's lines (the counts of one line add up) to table `masaTintaId`:
// into its open order, or into one opened for them by the rule of deschideComanda, so the table
// never has two. Answers the id of the order they went to. Stations get a MUTARE slip listing
// the moved pieces they have had or are getting; pieces the kitchen never had need none.
// kNimicDeMutat for no pieces or a count below one.
std::int64_t mutaBucati(std::int64_t comandaId, const std::vector<BucatiDeMutat>& bucati,
                        std::int64_t masaTintaId);

// Brings the open order of table `masaSursaId` into this order: its lines become this order's,
// the same rows, and it is cancelled, so its table is free. The stations that have had pieces of
// it get "MUTARE <its table> → <this table>".
void unesteComenzi(std::int64_t comandaId, std::int64_t masaSursaId);

}  // namespace velmora
