#include "ui/reports/afisare_raport.h"

#include "text/formate.h"

namespace velmora {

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
