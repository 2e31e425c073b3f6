#pragma once

#include <cstdint>
#include <string>

namespace velmora::testing {

// A waiter serving one table through the domain, as the order screen would: opens the table's
// order and taps a fixed round of pieces on and off it. After an error the waiter taps again, as
// anyone would, unless the message says the piece was added (or taken off) after all; a message
// that it is not known yet is tapped again too, since that tap only asks. Used by the terminal
// process in the abrupt-restart test.
class Chelner {
  public:
    // The round leaves these lines on the order: product → pieces.
    static constexpr std::int64_t kPizza = 1;       // 2 pieces
    static constexpr std::int64_t kProsciutto = 2;  // 1 piece
    static constexpr std::int64_t kCola = 20;       // added, then its last piece taken off

    // Serves the table: "ORDER TAPS ERRORS DONE NOT-DONE NOT-KNOWN", the order, the taps made,
    // the other errors met, and the lost answers by what the database said afterwards (the tap
    // was done, was not, not known yet). Throws HostError when a tap still fails after half a
    // minute of trying.
    std::string serveste(std::int64_t masaId);

  private:
    template <typename Atingere>
    void atinge(Atingere atingere);
    void adauga(std::int64_t comandaId, std::int64_t produsId);
    void scoate(std::int64_t comandaId, std::int64_t produsId);

    std::int64_t atingeri_ = 0;
    std::int64_t erori_ = 0;
    std::int64_t facute_ = 0;
    std::int64_t nefacute_ = 0;
    std::int64_t necunoscute_ = 0;
};

}  // namespace velmora::testing
