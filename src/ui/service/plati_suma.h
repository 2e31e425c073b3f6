#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/comenzi/mod_plata.h"
#include "domain/comenzi/plata_bon.h"

namespace velmora {

// The payments of a bill paid "O sumă" at a time: the amount being typed on the keypad
// ("25,5"), the method it will be paid by, and the payments added so far. What is left to pay
// follows from the total; no payment may take more than that.
class PlatiSuma {
  public:
    // The keypad: digits and the decimal comma, two decimals at most, up to 999 999,99 lei.
    bool poateTasta(char tasta) const;
    void tasteaza(char tasta);
    bool poateSterge() const { return !text_.empty(); }
    void sterge();
    const std::string& text() const { return text_; }
    // The typed amount in bani; none while nothing is typed.
    std::optional<std::int64_t> suma() const;

    ModPlata mod() const { return mod_; }
    void setMod(ModPlata mod) { mod_ = mod; }

    const std::vector<PlataBon>& plati() const { return plati_; }
    std::int64_t platit() const;
    std::int64_t rest(std::int64_t total) const { return total - platit(); }
    // A typed amount above zero and no more than what is left.
    bool poateAdauga(std::int64_t total) const;
    void adauga(std::int64_t total);
    // Types what is left, so the last payment takes exactly the rest.
    void puneRestul(std::int64_t total);
    void scoate(std::size_t plata);

  private:
    std::string text_;
    ModPlata mod_ = ModPlata::Numerar;
    std::vector<PlataBon> plati_;
};

}  // namespace velmora
