#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "printing/raport_tura.h"

namespace velmora {

// The cash drawer of this terminal: a session from its opening float to its blind count at close,
// with every movement of its money in an insert-only journal (miscari_casa). Sessions are a
// setting (kSesiuniCasa), off until turned on; while on, a payment needs this terminal's session
// open and writes its sale and tip into it in the payment's own transaction. Every call throws
// HostError with the database's message or one of the texts below; each change writes its audit
// event in its own transaction.

inline constexpr const char* kCasaInchisa =
    "Casa nu este deschisă pe acest terminal. Deschide casa ca să poți încasa.";
inline constexpr const char* kCasaDejaDeschisa = "Casa este deja deschisă pe acest terminal.";
inline constexpr const char* kMotivCasaLipsa = "Alege un motiv.";
inline constexpr const char* kSumaCasaGresita = "Suma trebuie să fie mai mare decât zero.";
inline constexpr const char* kFondGresit = "Fondul de casă nu poate fi negativ.";

struct SesiuneCasa {
    std::int64_t id = 0;
    std::string terminal;
    std::string deschisa_la;
    std::int64_t fond_bani = 0;
};

// Whether drawer sessions are turned on. Throws HostError.
bool sesiuniCasaPornite();

// The name this terminal's drawer goes by.
std::string terminalCasa();

// This terminal's open session, if any.
std::optional<SesiuneCasa> sesiuneDeschisa();

// kCasaInchisa while sessions are on and this terminal has none open, the database's message
// when that cannot be read; none otherwise.
std::optional<std::string> refuzFaraCasa();

// Opens this terminal's session with the float counted into the drawer (needs the right to open
// the drawer): the session and its "fond" movement together.
SesiuneCasa deschideSesiune(std::int64_t fondBani);

enum class SensMiscare { Intrare, Iesire };

// Money put into the drawer or taken out of it, with a reason from the back office's list (needs
// the right to move money).
void miscareCasa(SensMiscare sens, std::int64_t sumaBani, const std::string& motiv);

// What the closing person counted, without seeing what was expected: the cash (the sum of the
// denominations when they are given: value in bani to the number of notes or coins) and the card
// terminal's batch total.
struct Numaratoare {
    std::int64_t numerar_bani = 0;
    std::int64_t card_bani = 0;
    std::map<std::int64_t, std::int64_t> bancnote;
};

// One shift report as kept.
struct RaportPastrat {
    std::int64_t id = 0;
    std::int64_t sesiune_id = 0;
    std::string creat_la;
    RaportTura raport;
    std::vector<std::uint8_t> octeti;  // the paper, as printed the first time
};

// Closes this terminal's session with the count and keeps its Z report (numbered per terminal),
// which it returns: expected, counted and the difference per method. Open orders do not stop it;
// they are on the report.
RaportPastrat inchideSesiune(const Numaratoare& numaratoare);

// An X report of this terminal's open session, kept and numbered like the Z; the session stays
// open.
RaportPastrat raportX();

// The kept reports of this terminal, newest first (needs the right to see reports).
std::vector<RaportPastrat> rapoarteTura();

// Prints a kept report on the bill printer (or else the kitchen printer), the same paper as the
// first time. Throws HostError with the host's message, or kImprimantaNeconfigurata.
void tiparesteRaportTura(const RaportPastrat& raport);

// The sessions of every terminal, newest first, for picking one in the reports.
struct SesiuneInLista {
    std::int64_t id = 0;
    std::string terminal;
    std::string deschisa_la;
    std::string inchisa_la;  // empty while open
};
std::vector<SesiuneInLista> sesiuniRecente(int cate = 50);

// The statements a payment's transaction ends with, after its payments are written: the sale and
// the tip of each payment of order $1 not yet in a drawer go into this terminal's open session,
// whose name is `$parametru` (null while sessions are off: nothing is written). On PostgreSQL the
// session is held (kTineSesiuneaPg) so it cannot close beside the payment.
std::string textMiscariPlati(int parametru);
std::string textTineSesiuneaPg(int parametru);
// The condition the payment's writes need: sessions off, or this terminal's session open.
std::string conditieCasa(int parametru);
// The value of that parameter: the terminal's name while sessions are on, else null.
nlohmann::json terminalPentruPlati();

}  // namespace velmora
