/*
 * Turns sales totals and drawer sessions into the short texts and cards of the reports screen. The
 * functions keep no state: amounts go through formatLei, and counts get their singular or plural
 * word here. Both tip functions return nothing for zero or less, so the caller can leave the card
 * or the text out.
 */
#include "ui/reports/afisare_raport.h"

#include "text/formate.h"

namespace velmora {

namespace {

// "2027-01-03 08:00:00" as "03.01" and "08:00"; a moment of another shape is shown whole rather
// than cut at the wrong places.
bool momentCitit(const std::string& moment) {
    // Sixteen characters reach the end of the minutes, so the substr calls below stay within the
    // text; seconds are optional. Only length and separators are tested, not the digits.
    return moment.size() >= 16 && moment[4] == '-' && moment[7] == '-' && moment[10] == ' ';
}
std::string ziScurta(const std::string& moment) {
    return moment.substr(8, 2) + "." + moment.substr(5, 2);
}
std::string oraScurta(const std::string& moment) {
    return moment.substr(11, 5);
}

}  // namespace

std::array<CardRaport, 4> carduriRaport(const SumarVanzari& sumar) {
    return {{
        {"Vânzări totale", formatLei(sumar.total_bani)},
        {"Note încasate", std::to_string(sumar.nr_note)},
        {"Numerar", formatLei(sumar.numerar_bani)},
        {"Card", formatLei(sumar.card_bani)},
    }};
}

std::optional<CardRaport> cardBacsis(const SumarVanzari& sumar) {
    if (sumar.bacsis_bani <= 0) {
        return std::nullopt;
    }
    return CardRaport{kEtichetaBacsis, formatLei(sumar.bacsis_bani)};
}

std::string textSesiune(const SesiuneInLista& sesiune) {
    const std::string& de = sesiune.deschisa_la;
    const std::string& pana = sesiune.inchisa_la;
    std::string text = sesiune.terminal + " · ";
    text += momentCitit(de) ? ziScurta(de) + " " + oraScurta(de) : de;
    text += " – ";
    if (pana.empty()) {
        return text + "deschisă";
    }
    // An opening of another shape has no day to compare with, so the closing is then appended
    // whole, even if it is readable itself.
    if (!momentCitit(de) || !momentCitit(pana)) {
        return text + pana;
    }
    // The first ten characters are the date with its year. From "2027-01-03 08:00:00" to
    // "2027-01-04 02:15:00" the text ends in "03.01 08:00 – 04.01 02:15"; on one day only the
    // closing hour follows the dash.
    if (pana.compare(0, 10, de, 0, 10) != 0) {
        text += ziScurta(pana) + " ";
    }
    return text + oraScurta(pana);
}

std::string textBucati(std::int64_t bucati) {
    return std::to_string(bucati) + " buc";
}

std::string textNote(std::int64_t note) {
    return std::to_string(note) + (note == 1 ? " notă" : " note");
}

std::string textAnulate(std::int64_t bucati) {
    return std::to_string(bucati) + (bucati == 1 ? " anulată" : " anulate");
}

std::optional<std::string> textBacsis(std::int64_t bacsisBani) {
    if (bacsisBani <= 0) {
        return std::nullopt;
    }
    return std::string(kEtichetaBacsis) + " " + formatLei(bacsisBani);
}

}  // namespace velmora
