// A second terminal for the tests of a shared database: a process of its own, on the database
// VELMORA_DB names, that runs the order screen's steps through the same domain code. It says
// "gata" once its database is open, then answers each line of standard input with one line:
// "ok" and the step's result, or "eroare" and the message the screen would show.
//
//     deschide MASA                 opens (or finds) the table's order    → ok ORDER
//     adauga COMANDA PRODUS         one piece of an active product        → ok
//     tipareste COMANDA MASA        the kitchen ticket of the unsent pieces as read now
//                                                                          → ok LINE:PIECES …
//     marcheaza                     the marking of that ticket, as the screen does after it
//     bucatarie COMANDA MASA        both, one right after the other       → ok LINE:PIECES …
//     scade COMANDA                 one piece off its first line          → ok
//     incaseaza COMANDA MASA METODA the payment   → ok incasata|neconfirmat|neincasata, or the
//                                   screen's message ("Comanda a fost deja încasată." …)
//     serveste MASA                 a waiter's taps on the table's order (support/chelner.h),
//                                   each tapped again after an error as a waiter would
//                                           → ok ORDER TAPS ERRORS DONE NOT-DONE NOT-KNOWN
//     categorii N NUME              as terminal NUME, N new categories "NUME 1" … "NUME N", each
//                                   with its audit event                   → ok
//     lucrator NUME                 starts this terminal's print worker of kitchen tickets,
//                                   holding jobs as terminal NUME          → ok
//     trimite COMANDA MASA          keeps the kitchen tickets of what the kitchen has not got,
//                                   as the order screen's button does      → ok TICKETS
//     scoate COMANDA PRODUS         one piece off the order's line of the product, as the order
//                                   screen's minus does                    → ok 1, or ok 0 when
//                                   the order has no such line
//     muta COMANDA LINIE BUCATI MASA  that many pieces of the line to the table
//                                   (mutaBucati)                           → ok TARGET-ORDER
//     uneste COMANDA MASA           the table's open order into this one (unesteComenzi) → ok
//     casa NUME FOND                as terminal NUME from now on, opens its drawer with that
//                                   float                                  → ok SESSION
//     inchide_casa NUMERAR CARD     closes this terminal's drawer with that count
//                                   → ok CASH-SALES CARD-SALES EXPECTED-CASH EXPECTED-CARD
//     parte COMANDA MASA NUMAR METODA
//                                   the payment of part NUMAR of a bill divided by pieces, answered
//                                   as incaseaza is
//     imparte COMANDA LINIE DIN IN BUCATI
//                                   moves pieces of a line between parts (0: in no part), as the
//                                   split screen's taps do                 → ok

#include <sys/prctl.h>

#include <csignal>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "domain/baza_sql.h"
#include "domain/bucatarie/lucrator_bucatarie.h"
#include "domain/bucatarie/trimitere_bucatarie.h"
#include "domain/casa/sesiune_casa.h"
#include "domain/catalog/liste_active.h"
#include "domain/catalog/operatii_catalog.h"
#include "domain/comenzi/carte_comenzi.h"
#include "domain/comenzi/mutare_bucati.h"
#include "domain/comenzi/parti_nota.h"
#include "domain/comenzi/plata.h"
#include "domain/comenzi/plata_parte.h"
#include "domain/comenzi/tiparire_comanda.h"
#include "domain/personal/autentificare.h"
#include "host/host.h"
#include "host/terminal_name.h"
#include "support/chelner.h"

namespace {

using namespace velmora;

std::string numeMasa(std::int64_t masaId) {
    nlohmann::json randuri =
        bazaDeDate().select("SELECT nume FROM mese WHERE id = $1", nlohmann::json::array({masaId}));
    return randuri.empty() ? "" : randuri.at(0).at("nume").get<std::string>();
}

std::string adauga(std::int64_t comandaId, std::int64_t produsId) {
    for (const RandProdus& produs : produseActive()) {
        if (produs.id == produsId) {
            adaugaProdus(comandaId, produs.id, produs.nume, produs.pret_bani, produs.cota_tva);
            return "";
        }
    }
    throw HostError("no active product " + std::to_string(produsId));
}

// The screen's kitchen send: a ticket of the lines as read now, and later its marking.
struct BonTiparit {
    std::int64_t comandaId = 0;
    std::vector<LinieTrimisa> bon;
};
std::optional<BonTiparit> deMarcat;

// Sends the kept kitchen tickets, once started; stopped before the databases close.
std::optional<LucratorBucatarie> lucrator;

std::string scoate(std::int64_t comandaId, std::int64_t produsId) {
    for (const LinieComanda& linie : citesteLinii(comandaId)) {
        if (linie.produs_id == produsId) {
            scadeLinie(linie);
            return " 1";
        }
    }
    return " 0";
}

std::string tiparesteLaBucatarie(std::int64_t comandaId, std::int64_t masaId) {
    std::vector<LinieComanda> deTrimis;
    BonTiparit tiparit{comandaId, {}};
    std::string perechi;
    for (const LinieComanda& linie : citesteLinii(comandaId)) {
        if (linie.cantitate > linie.cantitate_trimisa) {
            deTrimis.push_back(linie);
            tiparit.bon.push_back({linie.id, linie.cantitate});
            perechi += " " + std::to_string(linie.id) + ":" +
                       std::to_string(linie.cantitate - linie.cantitate_trimisa);
        }
    }
    if (!deTrimis.empty()) {
        tiparesteBonBucatarie(numeMasa(masaId), "", deTrimis);
        deMarcat = std::move(tiparit);
    }
    return perechi;
}

std::string marcheaza() {
    if (deMarcat) {
        marcheazaTrimiseDupaBon(deMarcat->comandaId, deMarcat->bon);
        deMarcat.reset();
    }
    return "";
}

std::string raspunsIncasare(const Incasare& incasare) {
    if (!incasare.eroare.empty()) {
        throw HostError(incasare.eroare);
    }
    if (incasare.bonNeconfirmat) {
        return " neconfirmat";
    }
    return incasare.incasata ? " incasata" : " neincasata";
}

std::string raspunde(const std::string& rand) {
    std::istringstream cuvinte(rand);
    std::string pas;
    std::int64_t primul = 0;
    std::int64_t alDoilea = 0;
    cuvinte >> pas >> primul;
    if (pas == "marcheaza") {
        return marcheaza();
    }
    if (pas == "deschide") {
        return " " + std::to_string(deschideComanda(primul));
    }
    if (pas == "scade") {
        std::vector<LinieComanda> linii = citesteLinii(primul);
        if (!linii.empty()) {
            scadeLinie(linii.front());
        }
        return "";
    }
    if (pas == "pin") {
        std::string pin;
        cuvinte >> pin;
        return " " + autentifica(primul, pin).nume;
    }
    if (pas == "categorii") {
        std::string nume;
        cuvinte >> nume;
        setenv(host::kTerminalVariable, nume.c_str(), 1);
        for (std::int64_t i = 1; i <= primul; ++i) {
            salveazaCategorie({nume + " " + std::to_string(i), "#336699", i}, std::nullopt);
        }
        return "";
    }
    if (pas == "lucrator") {
        std::string nume;
        cuvinte >> nume;
        lucrator.emplace(nume);
        lucrator->porneste();
        return "";
    }
    if (pas == "serveste") {
        return " " + testing::Chelner().serveste(primul);
    }
    cuvinte >> alDoilea;
    if (pas == "adauga") {
        return adauga(primul, alDoilea);
    }
    if (pas == "trimite") {
        return " " + std::to_string(trimiteLaBucatarie(primul, numeMasa(alDoilea), ""));
    }
    if (pas == "scoate") {
        return scoate(primul, alDoilea);
    }
    if (pas == "uneste") {
        unesteComenzi(primul, alDoilea);
        return "";
    }
    if (pas == "muta") {
        std::int64_t bucati = 0;
        std::int64_t masa = 0;
        cuvinte >> bucati >> masa;
        return " " + std::to_string(mutaBucati(primul, {{alDoilea, bucati}}, masa));
    }
    if (pas == "tipareste") {
        return tiparesteLaBucatarie(primul, alDoilea);
    }
    if (pas == "bucatarie") {
        std::string perechi = tiparesteLaBucatarie(primul, alDoilea);
        return perechi + marcheaza();
    }
    if (pas == "casa") {
        std::string nume;
        std::int64_t fond = 0;
        std::istringstream(rand.substr(5)) >> nume >> fond;
        setenv(host::kTerminalVariable, nume.c_str(), 1);
        return " " + std::to_string(deschideSesiune(fond).id);
    }
    if (pas == "inchide_casa") {
        const RaportTura z = inchideSesiune({primul, alDoilea, {}}).raport;
        return " " + std::to_string(z.vanzari_numerar_bani) + " " +
               std::to_string(z.vanzari_card_bani) + " " + std::to_string(z.asteptatNumerar()) +
               " " + std::to_string(z.asteptatCard());
    }
    if (pas == "incaseaza") {
        std::string metoda;
        cuvinte >> metoda;
        return raspunsIncasare(incaseazaComanda(primul, numeMasa(alDoilea), metoda, std::nullopt));
    }
    if (pas == "parte") {
        std::int64_t numar = 0;
        std::string metoda;
        cuvinte >> numar >> metoda;
        return raspunsIncasare(
            incaseazaParte(primul, numeMasa(alDoilea), numar, metoda, std::nullopt));
    }
    if (pas == "imparte") {
        std::int64_t din = 0;
        std::int64_t in = 0;
        std::int64_t bucati = 0;
        cuvinte >> din >> in >> bucati;
        mutaInParte(primul, alDoilea, din, in, bucati);
        return "";
    }
    throw HostError("unknown step: " + rand);
}

}  // namespace

int main() {
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive the test that started it
    std::unique_ptr<host::Host> host;
    try {
        host = host::Host::forApplication();
        host::Host::setCurrent(host.get());
        bazaDeDate();
    } catch (const std::exception& eroare) {
        std::cout << "eroare " << eroare.what() << std::endl;
        return 2;
    }
    std::cout << "gata" << std::endl;
    for (std::string rand; std::getline(std::cin, rand);) {
        try {
            const std::string raspuns = raspunde(rand);  // before "ok": it may throw
            std::cout << "ok" << raspuns << std::endl;
        } catch (const std::exception& eroare) {
            std::cout << "eroare " << eroare.what() << std::endl;
        }
    }
    lucrator.reset();
    inchideToateBazele();
    return 0;
}
