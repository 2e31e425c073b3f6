/*
 * Turns one shift report into the bytes of a printed ticket, working out on the way the figures
 * the report does not store. Totals, expected amounts and the average are recomputed from the
 * struct's fields at each call, so they follow the movements printed beside them. bonRaportTura
 * drives a single BonEscPos from top to bottom and the helpers append to that same ticket, so the
 * order of calls is the order on paper. Amounts stay integer bani until sumaBon makes them text.
 */
#include "printing/raport_tura.h"

#include "printing/bon_esc_pos.h"
#include "printing/text_bon.h"

namespace velmora {

namespace {

constexpr std::uint8_t kStanga = 0;
constexpr std::uint8_t kCentru = 1;

// "2027-01-03 08:05:00" -> "03.01.2027 08:05", as the other tickets write a moment.
std::string moment(const std::string& text) {
    // Sixteen characters reach the end of the minutes. Anything shorter, such as an empty time,
    // goes out unchanged, which also keeps the substr calls below inside the text.
    if (text.size() < 16) {
        return text;
    }
    return text.substr(8, 2) + "." + text.substr(5, 2) + "." + text.substr(0, 4) + " " +
           text.substr(11, 5);
}

// The separator depends on the text gathered so far, so none leads the list; no names at all give
// "-" rather than a bare label.
std::string lista(const std::vector<std::string>& nume) {
    std::string text;
    for (const std::string& n : nume) {
        text += (text.empty() ? "" : ", ") + n;
    }
    return text.empty() ? "-" : text;
}

// The heading row prints even when there are no movements. `total` is not added up here, so it
// must come from the same list.
void miscari(BonEscPos& bon, const char* titlu, std::int64_t total,
             const std::vector<RaportTura::Miscare>& lista) {
    bon.linie(randCuSuma(titlu, sumaBon(total)));
    for (const RaportTura::Miscare& m : lista) {
        bon.linie(randCuSuma("  " + m.motiv, sumaBon(m.suma_bani)));
    }
}

// Without a count only the expected amount prints; a count of zero still prints, with its
// difference. That difference is counted less expected, so 49950 against 50000 shows -0.50.
void numaratoare(BonEscPos& bon, const char* titlu, std::int64_t asteptat,
                 const std::optional<std::int64_t>& numarat) {
    bon.bold(true).linie(titlu).bold(false);
    bon.linie(randCuSuma("Așteptat", sumaBon(asteptat)));
    if (numarat) {
        bon.linie(randCuSuma("Numărat", sumaBon(*numarat)));
        bon.linie(randCuSuma("Diferență", sumaBon(*numarat - asteptat)));
    }
}

}  // namespace

std::int64_t RaportTura::totalIntrari() const {
    std::int64_t total = 0;
    for (const Miscare& m : intrari) {
        total += m.suma_bani;
    }
    return total;
}

std::int64_t RaportTura::totalIesiri() const {
    std::int64_t total = 0;
    for (const Miscare& m : iesiri) {
        total += m.suma_bani;
    }
    return total;
}

std::int64_t RaportTura::asteptatNumerar() const {
    return fond_bani + vanzari_numerar_bani + bacsis_numerar_bani + totalIntrari() - totalIesiri();
}

std::int64_t RaportTura::asteptatCard() const {
    return vanzari_card_bani + bacsis_card_bani;
}

// Adding half the divisor before the integer division rounds halves up, and doubling both sides
// keeps that half whole: 1001 bani over 2 orders give (2002 + 2) / 4 = 501. Division truncates
// toward zero, so this holds for totals that are not negative.
std::int64_t RaportTura::medieNota() const {
    return nr_note == 0 ? 0 : (2 * totalVanzari() + nr_note) / (2 * nr_note);
}

// The price counts as 100 + cota parts, cota of them tax, rounded as in medieNota: 10000 at 19
// gives (380000 + 119) / 238 = 1597.
std::int64_t tvaDin(std::int64_t vanzariBani, std::int64_t cota) {
    const std::int64_t numitor = 100 + cota;
    return (2 * vanzariBani * cota + numitor) / (2 * numitor);
}

std::vector<std::uint8_t> bonRaportTura(const RaportTura& raport) {
    BonEscPos bon;
    bon.init().aliniere(kCentru).bold(true);
    // The std::string comes first so that `tip` is appended as a character; added to a bare
    // literal it would offset the pointer.
    bon.linie(std::string("RAPORT ") + raport.tip + " nr. " + std::to_string(raport.numar));
    bon.bold(false);
    bon.linie("Terminal " + raport.terminal);
    bon.linie(raport.inchisa ? "Sesiune închisă" : "Sesiune deschisă");
    bon.aliniere(kStanga).separator();
    bon.linie(randCuSuma("De la", moment(raport.de_la)));
    bon.linie(randCuSuma("Până la", moment(raport.pana_la)));
    bon.linie("Deschisă de: " + (raport.deschisa_de.empty() ? "-" : raport.deschisa_de));
    if (raport.inchisa) {
        bon.linie("Închisă de: " + (raport.inchisa_de.empty() ? "-" : raport.inchisa_de));
    }
    bon.linie("Au încasat: " + lista(raport.au_incasat));
    bon.separator().bold(true).linie("VÂNZĂRI").bold(false);
    bon.linie(randCuSuma("Numerar", sumaBon(raport.vanzari_numerar_bani)));
    bon.linie(randCuSuma("Card", sumaBon(raport.vanzari_card_bani)));
    bon.linie(randCuSuma("Total", sumaBon(raport.totalVanzari())));
    bon.linie(randCuSuma("Note", std::to_string(raport.nr_note)));
    bon.linie(randCuSuma("Medie pe notă", sumaBon(raport.medieNota())));
    bon.linie(randCuSuma("Bacșiș numerar", sumaBon(raport.bacsis_numerar_bani)));
    bon.linie(randCuSuma("Bacșiș card", sumaBon(raport.bacsis_card_bani)));
    bon.separator();
    bon.linie(randCuSuma("Fond inițial", sumaBon(raport.fond_bani)));
    miscari(bon, "Intrări", raport.totalIntrari(), raport.intrari);
    miscari(bon, "Ieșiri", raport.totalIesiri(), raport.iesiri);
    bon.separator();
    numaratoare(bon, "NUMERAR", raport.asteptatNumerar(), raport.numarat_numerar_bani);
    numaratoare(bon, "CARD", raport.asteptatCard(), raport.numarat_card_bani);
    bon.separator().bold(true).linie("TVA").bold(false);
    for (const RaportTura::Tva& tva : raport.tva) {
        const std::string cota = std::to_string(tva.cota) + "%";
        bon.linie(randCuSuma(cota + " vânzări", sumaBon(tva.vanzari_bani)));
        // Worked out on the rate's whole sales, so rounding happens once per rate.
        bon.linie(randCuSuma(cota + " TVA", sumaBon(tvaDin(tva.vanzari_bani, tva.cota))));
    }
    // This section and the next disappear with their headings when empty, unlike the VAT heading
    // above.
    if (!raport.anulari.empty()) {
        bon.separator().bold(true).linie("ANULATE DUPĂ TRIMITERE").bold(false);
        for (const RaportTura::Anulare& a : raport.anulari) {
            bon.linie(textArticol(a.bucati, a.produs));
            bon.linie("  " + a.motiv);
        }
    }
    if (!raport.comenzi_deschise.empty()) {
        bon.separator().bold(true).linie("COMENZI DESCHISE").bold(false);
        for (const RaportTura::ComandaDeschisa& c : raport.comenzi_deschise) {
            bon.linie(randCuSuma(c.masa, sumaBon(c.total_bani)));
        }
    }
    bon.separator().taie();
    return std::move(bon).bytes();
}

}  // namespace velmora
