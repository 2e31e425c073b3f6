#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "domain/casa/sesiune_casa.h"

namespace velmora {

// A note or a coin the drawer holds, by its value.
struct Bancnota {
    std::int64_t valoare_bani;
    const char* eticheta;
};

// The Romanian notes and the coins in use, the largest first.
inline constexpr std::array<Bancnota, 12> kBancnote = {{{50000, "500 lei"},
                                                        {20000, "200 lei"},
                                                        {10000, "100 lei"},
                                                        {5000, "50 lei"},
                                                        {2000, "20 lei"},
                                                        {1000, "10 lei"},
                                                        {500, "5 lei"},
                                                        {100, "1 leu"},
                                                        {50, "50 bani"},
                                                        {10, "10 bani"},
                                                        {5, "5 bani"},
                                                        {1, "1 ban"}}};

// The blind count as typed at close: the cash as one amount or as pieces per note and coin, and
// the card terminal's batch total. It holds only what the person typed, never what the drawer
// should hold.
class NumarareCasa {
  public:
    bool peBancnote() const { return peBancnote_; }
    const std::string& numerar() const { return numerar_; }
    const std::string& card() const { return card_; }
    // The pieces typed for a note or coin; empty when none were.
    std::string bucati(std::int64_t valoareBani) const;

    void seteazaPeBancnote(bool peBancnote) { peBancnote_ = peBancnote; }
    void seteazaNumerar(std::string text) { numerar_ = std::move(text); }
    void seteazaCard(std::string text) { card_ = std::move(text); }
    void seteazaBucati(std::int64_t valoareBani, std::string text);

    // The cash counted so far: the sum of the pieces (a note left empty counts none), or the one
    // amount; none while a text cannot be read.
    std::optional<std::int64_t> totalNumerar() const;

    // The count to close with, or the message that says what to type first.
    std::variant<Numaratoare, std::string> numaratoare() const;

  private:
    bool peBancnote_ = false;
    std::string numerar_;
    std::string card_;
    std::map<std::int64_t, std::string> bucati_;
};

}  // namespace velmora
