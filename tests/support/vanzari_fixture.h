#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/test_host.h"

namespace velmora::testing {

// One line of an order written by a test: demo product 15 under any name and price.
struct LinieTest {
    std::string nume;
    std::int64_t pret_unitar_bani;
    std::int64_t cantitate;
};

// A fresh database with helpers that write orders as cashing, cancelling and ordering leave them.
class VanzariFixture {
  public:
    VanzariFixture();

    // A closed order at `inchisaLa` (YYYY-MM-DD HH:MM:SS) whose total is the sum of its lines.
    std::int64_t incasata(const std::string& inchisaLa, const std::string& modPlata,
                          const std::vector<LinieTest>& linii);
    // A cancelled order closed at `anulataLa`, with lines still on it.
    std::int64_t anulata(const std::string& anulataLa, const std::vector<LinieTest>& linii);
    // An open order with lines.
    std::int64_t deschisa(const std::vector<LinieTest>& linii);

  private:
    std::int64_t comanda(const std::string& status, const std::string* inchisaLa,
                         const std::string* modPlata, std::int64_t total,
                         const std::vector<LinieTest>& linii);

    TestHost host_;
};

}  // namespace velmora::testing
