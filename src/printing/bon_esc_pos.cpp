#include "printing/bon_esc_pos.h"

#include "printing/fara_diacritice.h"

namespace velmora {

BonEscPos& BonEscPos::init() {
    bytes_.insert(bytes_.end(), {ESC, 64});
    return *this;
}

BonEscPos& BonEscPos::aliniere(std::uint8_t n) {
    bytes_.insert(bytes_.end(), {ESC, 97, n});
    return *this;
}

BonEscPos& BonEscPos::marimeDubla(bool pornit) {
    bytes_.insert(bytes_.end(), {GS, 33, static_cast<std::uint8_t>(pornit ? 17 : 0)});
    return *this;
}

BonEscPos& BonEscPos::bold(bool pornit) {
    bytes_.insert(bytes_.end(), {ESC, 69, static_cast<std::uint8_t>(pornit ? 1 : 0)});
    return *this;
}

BonEscPos& BonEscPos::linie(std::string_view text) {
    // Names reach the ticket as typed: a control character in one would be a printer command
    // (a cut, a size change, the cash drawer) or a line break the layout did not count, so each
    // is printed as the one blank it was counted as.
    std::string simplu = faraDiacritice(text);
    for (char& c : simplu) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            c = ' ';
        }
    }
    bytes_.insert(bytes_.end(), simplu.begin(), simplu.end());
    bytes_.push_back(10);
    return *this;
}

BonEscPos& BonEscPos::separator() {
    bytes_.insert(bytes_.end(), kLatime, '-');
    bytes_.push_back(10);
    return *this;
}

BonEscPos& BonEscPos::taie() {
    bytes_.insert(bytes_.end(), {ESC, 100, 3, GS, 86, 66, 0});
    return *this;
}

}  // namespace velmora
