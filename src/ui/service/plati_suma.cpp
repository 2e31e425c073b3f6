/*
 * Keeps the typed amount as text and the payments as a list, and works out the sums from them on
 * each call. Keys pass through poateTasta into the text, suma turns it into bani, and adauga moves
 * it into the list if it fits what is left.
 */
#include "ui/service/plati_suma.h"

#include "text/formate.h"

namespace velmora {

namespace {

constexpr std::size_t kCifreLei = 6;
constexpr std::size_t kZecimale = 2;

}  // namespace

bool PlatiSuma::poateTasta(char tasta) const {
    const std::size_t virgula = text_.find(',');
    if (tasta == ',') {
        return virgula == std::string::npos;
    }
    if (tasta < '0' || tasta > '9') {
        return false;
    }
    if (virgula != std::string::npos) {
        // "12,5" has one digit after the comma and takes another; "12,50" has two and takes none.
        return text_.size() - virgula - 1 < kZecimale;
    }
    // A lone "0" always accepts a digit, because tasteaza replaces it.
    return text_ == "0" || text_.size() < kCifreLei;
}

void PlatiSuma::tasteaza(char tasta) {
    if (!poateTasta(tasta)) {
        return;
    }
    if (tasta == ',' && text_.empty()) {
        text_ = "0,";
    } else if (tasta != ',' && text_ == "0") {
        text_ = std::string(1, tasta);  // no leading zeros
    } else {
        text_ += tasta;
    }
}

void PlatiSuma::sterge() {
    if (!text_.empty()) {
        text_.pop_back();
    }
}

std::optional<std::int64_t> PlatiSuma::suma() const {
    std::string text = text_;
    if (!text.empty() && text.back() == ',') {
        text.pop_back();  // "12," is 12 lei on its way to decimals
    }
    if (text.empty()) {
        return std::nullopt;
    }
    return parseazaPret(text);
}

std::int64_t PlatiSuma::platit() const {
    std::int64_t suma = 0;
    for (const PlataBon& plata : plati_) {
        suma += plata.suma_bani;
    }
    return suma;
}

bool PlatiSuma::poateAdauga(std::int64_t total) const {
    const std::optional<std::int64_t> bani = suma();
    // With a total of 5000 bani and 3000 paid, 2000 is accepted and 2001 is not.
    return bani && *bani > 0 && *bani <= rest(total);
}

void PlatiSuma::adauga(std::int64_t total) {
    if (poateAdauga(total)) {
        // poateAdauga has just confirmed that suma holds a value. The method stays selected for
        // the next payment.
        plati_.push_back({mod_, *suma(), 0});
        text_.clear();
    }
}

void PlatiSuma::puneRestul(std::int64_t total) {
    if (rest(total) > 0) {
        text_ = formatSuma(rest(total));
    }
}

void PlatiSuma::scoate(std::size_t plata) {
    // An index past the end is ignored. Removing a payment raises the rest by itself, since platit
    // adds up the list anew.
    if (plata < plati_.size()) {
        plati_.erase(plati_.begin() + static_cast<std::ptrdiff_t>(plata));
    }
}

}  // namespace velmora
