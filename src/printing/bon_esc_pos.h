#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora {

// Builds one ESC/POS ticket as a byte list for a 32-column thermal printer. Each method appends
// one command or one line and returns the builder, so calls chain; nothing is ever removed.
class BonEscPos {
  public:
    static constexpr std::uint8_t ESC = 27;
    static constexpr std::uint8_t GS = 29;
    static constexpr int kLatime = 32;

    BonEscPos& init();                             // ESC @
    BonEscPos& aliniere(std::uint8_t n);           // ESC a n: 0 left, 1 centre
    BonEscPos& marimeDubla(bool pornit);           // GS ! 17 or 0
    BonEscPos& bold(bool pornit);                  // ESC E 1 or 0
    BonEscPos& linie(std::string_view text = {});  // folded UTF-8 text, then LF; control
                                                   // characters (C0, DEL) go out as blanks
    BonEscPos& separator();                        // 32 hyphens, then LF
    BonEscPos& taie();                             // ESC d 3, GS V 66 0

    // The accumulated list itself; from a temporary builder it is moved out.
    const std::vector<std::uint8_t>& bytes() const& { return bytes_; }
    std::vector<std::uint8_t> bytes() && { return std::move(bytes_); }

  private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace velmora
