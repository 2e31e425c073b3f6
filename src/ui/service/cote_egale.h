#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "domain/comenzi/mod_plata.h"
#include "domain/comenzi/parti_nota.h"
#include "domain/comenzi/plata_bon.h"

namespace velmora {

// The shares of a bill paid "În N părți egale": how many, and each share's method and tip. The
// amounts are never kept: they follow from the total each time, so a bill that changed is split
// anew and the shares always add up to it.
class CoteEgale {
  public:
    int numar() const { return numar_; }
    bool poateScadea() const { return numar_ > kMinParti; }
    bool poateCreste() const { return numar_ < kMaxParti; }
    void scade();
    void creste();

    ModPlata mod(int cota) const { return moduri_.at(static_cast<std::size_t>(cota)); }
    void setMod(int cota, ModPlata mod);
    std::int64_t bacsis(int cota) const { return bacsis_.at(static_cast<std::size_t>(cota)); }
    void setBacsis(int cota, std::int64_t bani);

    // Each share's amount, by largest remainder: the first ones carry the extra ban.
    std::vector<std::int64_t> sume(std::int64_t total) const { return imparteEgal(total, numar_); }
    // "1 × 24,67 lei + 2 × 24,66 lei".
    std::string regula(std::int64_t total) const { return regulaImpartire(sume(total)); }
    // The payments of the one receipt: each share with its method and tip.
    std::vector<PlataBon> plan(std::int64_t total) const;

  private:
    int numar_ = kMinParti;
    // Kept for every share up to the most there can be, so going down and up again keeps a
    // share's choices.
    std::array<ModPlata, kMaxParti> moduri_{};
    std::array<std::int64_t, kMaxParti> bacsis_{};
};

}  // namespace velmora
