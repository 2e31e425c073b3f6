#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "domain/bucatarie/bon_bucatarie.h"

namespace velmora {

// What a person does with a kept kitchen ticket from the tickets panel. Each needs the right to
// send to the kitchen, acts only from the states where it makes sense (otherwise it throws
// HostError with kBonulSASchimbat and changes nothing), and wakes the print worker.

// The actions above, and those a ticket in `stare` offers (the states each one acts from).
enum class ActiuneBon { Reincearca, AltaStatie, Retipareste, ATiparit, Anuleaza };
std::vector<ActiuneBon> actiuniPosibile(StareBon stare);
// "Reîncearcă", "Altă stație", "Retipărește", "A ieșit", "Anulează".
const char* textActiune(ActiuneBon actiune);

inline constexpr char kBonulSASchimbat[] =
    "Bonul și-a schimbat starea între timp. Verifică-l și încearcă din nou.";

// A failed or late ticket goes out now (and its waiting counts from now).
void reincearcaBon(std::int64_t bonId);
// A failed, late or unconfirmed ticket goes to another station's printer, headed with the
// station it was meant for.
void trimiteBonLaStatie(std::int64_t bonId, std::optional<std::int64_t> statieId);
// Prints the ticket again, headed "REIMPRIMARE" and with its own time, to its station. An
// unconfirmed, failed or late ticket is replaced by the reprint (its pieces go with it); a printed
// one stays printed.
void retiparesteBon(std::int64_t bonId);
// "A ieșit": the person saw the ticket come out; its pieces count as sent. Logged with who.
void marcheazaBonTiparit(std::int64_t bonId);
// The ticket will not be printed; its pieces, if any, are to be sent again. Logged with who.
void anuleazaBon(std::int64_t bonId);

// The tickets of one order, newest first, or, with none, the tickets that wait for a person and
// those of the last hours, newest first. Throws HostError.
std::vector<BonBucatarie> citesteBonuri(std::optional<std::int64_t> comandaId);
// How many tickets wait for a person (failed, unconfirmed, late).
std::int64_t numarBonuriCuProbleme();

}  // namespace velmora
