/*
 * Composes the guest's bill, the test ticket and the header for forwarded or repeated tickets as
 * ESC/POS bytes. Each ticket starts with init and is built in print order, because alignment, bold
 * and size stay in force until changed. The bill's rows are laid out as text first and then handed
 * to the builder.
 */
#include "printing/bonuri.h"

#include <algorithm>

#include "printing/bon_esc_pos.h"
#include "text/bani.h"

namespace velmora {

namespace {

constexpr std::uint8_t kStanga = 0;
constexpr std::uint8_t kCentru = 1;

// Compares against fixed characters, so the locale and the bytes of UTF-8 letters play no part.
bool spatiuAlb(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// "TOTAL" and the amount with a single blank between them, at most 16 columns at double width:
// the two-column row, stripped at both ends, its first run of blanks made one.
std::string randTotal(std::int64_t totalBani) {
    const std::string rand = randCuSuma("TOTAL", sumaBon(totalBani));
    const auto inceput = std::find_if_not(rand.begin(), rand.end(), spatiuAlb);
    // base() turns the reverse position into one past the last non-blank; for an all-blank row
    // that falls before inceput, which the next check catches.
    const auto sfarsit = std::find_if_not(rand.rbegin(), rand.rend(), spatiuAlb).base();
    if (inceput >= sfarsit) {
        return {};
    }
    const auto golInceput = std::find_if(inceput, sfarsit, spatiuAlb);
    const auto golSfarsit = std::find_if_not(golInceput, sfarsit, spatiuAlb);
    std::string text(inceput, golInceput);
    if (golInceput != sfarsit) {
        text += ' ';
        text.append(golSfarsit, sfarsit);
    }
    return text;
}

}  // namespace

// The total is not compared with the sum of the rows.
std::vector<std::uint8_t> notaDePlata(std::string_view masa,
                                      const std::vector<ArticolNota>& articole,
                                      std::int64_t totalBani, const std::tm& moment) {
    BonEscPos bon;
    bon.init().aliniere(kCentru).bold(true);
    bon.linie("NOTA DE PLATA");
    bon.bold(false);
    bon.linie(masa);
    bon.linie(dataOraBon(moment));
    bon.aliniere(kStanga).separator();
    for (const ArticolNota& articol : articole) {
        bon.linie(randCuSuma(textArticol(articol.cantitate, articol.nume),
                             sumaBon(valoareLinie(articol.pret_unitar_bani, articol.cantitate))));
    }
    // The separator comes before double size, since its 32 hyphens would then need 64 columns.
    // TOTAL, a blank and a 7-character amount take 13 of the 16 double-width columns.
    bon.separator().bold(true).marimeDubla(true);
    bon.linie(randTotal(totalBani));
    bon.marimeDubla(false).bold(false);
    bon.linie();
    bon.aliniere(kCentru).linie("Nu tine loc de bon fiscal.").taie();
    return std::move(bon).bytes();
}

std::string antetRedirectionat(std::string_view statie) {
    std::string antet = "REDIREC\u021AIONAT DE LA ";
    antet.append(statie);
    return antet;
}

// The header has no cut, so it stays on the same paper as the ticket.
std::vector<std::uint8_t> bonCuAntet(std::string_view antet, const std::vector<std::uint8_t>& bon) {
    BonEscPos cuAntet;
    cuAntet.init().aliniere(kCentru).bold(true);
    cuAntet.linie(antet);
    cuAntet.bold(false);
    std::vector<std::uint8_t> octeti = std::move(cuAntet).bytes();
    // Appended raw, because linie would turn the ticket's command bytes into blanks.
    octeti.insert(octeti.end(), bon.begin(), bon.end());
    return octeti;
}

std::vector<std::uint8_t> bonDeTest(const std::tm& moment) {
    BonEscPos bon;
    bon.init().aliniere(kCentru).bold(true);
    bon.linie("Velmora");
    bon.bold(false);
    bon.linie("Bon de test \u2014 imprimanta functioneaza.");
    bon.linie(dataOraBon(moment));
    bon.taie();
    return std::move(bon).bytes();
}

}  // namespace velmora
