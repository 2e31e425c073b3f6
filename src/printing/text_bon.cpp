/*
 * Builds the short texts that tickets share, ending in the fixed-width row that sets a label
 * against a figure. Row widths are counted through utf8 rather than in bytes, because "ă" takes
 * two bytes and would shift the column.
 */
#include "printing/text_bon.h"

#include <cstdio>

#include "printing/bon_esc_pos.h"
#include "text/formate.h"
#include "text/utf8.h"

namespace velmora {

std::tm oraLocalaAcum() {
    const std::time_t acum = std::time(nullptr);
    std::tm local{};
    localtime_r(&acum, &local);
    return local;
}

std::string dataOraBon(const std::tm& moment) {
    char text[64];
    // std::tm counts months from 0 and years from 1900.
    std::snprintf(text, sizeof text, "%02d.%02d.%d %02d:%02d", moment.tm_mday, moment.tm_mon + 1,
                  moment.tm_year + 1900, moment.tm_hour, moment.tm_min);
    return text;
}

std::string sumaBon(std::int64_t bani) {
    return formatBani(bani, '.');
}

std::string textArticol(std::int64_t cantitate, std::string_view nume) {
    std::string text = std::to_string(cantitate);
    text += "x ";
    text.append(nume);
    return text;
}

std::string randCuSuma(std::string_view stanga, std::string_view dreapta) {
    // Signed, so that texts wider than the row give a negative `spatiu` instead of wrapping round.
    const auto latime = static_cast<std::ptrdiff_t>(BonEscPos::kLatime);
    const auto lungimeStanga = static_cast<std::ptrdiff_t>(utf8::lungime(stanga));
    const auto lungimeDreapta = static_cast<std::ptrdiff_t>(utf8::lungime(dreapta));

    std::string rand;
    const std::ptrdiff_t spatiu = latime - lungimeStanga - lungimeDreapta;
    if (spatiu >= 1) {
        rand.append(stanga);
        rand.append(static_cast<std::size_t>(spatiu), ' ');
    } else {
        // Two columns are kept for the point and a blank: with "74.00" the left text gets 32 - 5 -
        // 2 = 25.
        const auto loc =
            static_cast<std::size_t>(std::max<std::ptrdiff_t>(latime - lungimeDreapta - 2, 0));
        const std::string_view taiat = utf8::prefix(stanga, loc);
        rand.append(taiat);
        rand += '.';
        rand.append(1 + loc - utf8::lungime(taiat), ' ');
    }
    rand.append(dreapta);
    return rand;
}

}  // namespace velmora
