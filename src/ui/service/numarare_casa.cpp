/*
 * Turns the texts typed at closing into a count in bani, or into a message when one cannot be
 * read. Texts are stored as they come and parsed again at each question, so a half-typed one is
 * kept rather than refused. numaratoare() builds on totalNumerar(), which picks the cash by
 * peBancnote_; the texts of the other way of counting stay held but unread.
 */
#include "ui/service/numarare_casa.h"

#include <charconv>
#include <limits>

#include "text/formate.h"
#include "text/text_formular.h"
#include "ui/service/texte_casa.h"

namespace velmora {

namespace {

// A count of pieces: digits only, blank for none; none when it is not a count or the total it
// makes would not fit.
std::optional<std::int64_t> citesteBucati(const std::string& text) {
    const std::string curat = stripAlb(text);
    if (curat.empty()) {
        return 0;
    }
    std::int64_t bucati = 0;
    const auto [capat, eroare] = std::from_chars(curat.data(), curat.data() + curat.size(), bucati);
    // from_chars takes a minus and stops at the first character that is no digit, hence the checks
    // on sign and end: "12a" is refused. The limit leaves each of the 12 values a twelfth of the
    // int64 range even at 50000 bani a piece, so the sum in totalNumerar() cannot overflow. It
    // relies on kBancnote having its largest value first.
    if (eroare != std::errc() || capat != curat.data() + curat.size() || bucati < 0 ||
        bucati > std::numeric_limits<std::int64_t>::max() / kBancnote.front().valoare_bani /
                     static_cast<std::int64_t>(kBancnote.size())) {
        return std::nullopt;
    }
    return bucati;
}

}  // namespace

std::string NumarareCasa::bucati(std::int64_t valoareBani) const {
    const auto gasit = bucati_.find(valoareBani);
    return gasit == bucati_.end() ? std::string() : gasit->second;
}

void NumarareCasa::seteazaBucati(std::int64_t valoareBani, std::string text) {
    bucati_[valoareBani] = std::move(text);
}

std::optional<std::int64_t> NumarareCasa::totalNumerar() const {
    if (!peBancnote_) {
        return parseazaPret(numerar_);
    }
    std::int64_t total = 0;
    for (const Bancnota& bancnota : kBancnote) {
        const std::optional<std::int64_t> numar = citesteBucati(bucati(bancnota.valoare_bani));
        if (!numar) {
            return std::nullopt;
        }
        // 2 pieces of 5000 and 3 of 50 make 10150 bani.
        total += *numar * bancnota.valoare_bani;
    }
    return total;
}

std::variant<Numaratoare, std::string> NumarareCasa::numaratoare() const {
    const std::optional<std::int64_t> numerar = totalNumerar();
    if (!numerar) {
        return std::string(peBancnote_ ? casa::kBucatiNecitite : casa::kNumerarNecitit);
    }
    const std::optional<std::int64_t> card = parseazaPret(card_);
    if (!card) {
        return std::string(casa::kCardNecitit);
    }
    Numaratoare numaratoare{*numerar, *card, {}};
    if (peBancnote_) {
        for (const Bancnota& bancnota : kBancnote) {
            // totalNumerar() has already read each of these texts, so the dereference finds a
            // value. Notes and coins without pieces stay out of the map.
            if (const std::int64_t numar = *citesteBucati(bucati(bancnota.valoare_bani));
                numar > 0) {
                numaratoare.bancnote[bancnota.valoare_bani] = numar;
            }
        }
    }
    return numaratoare;
}

}  // namespace velmora
