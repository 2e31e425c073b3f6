#pragma once

#include <cstdint>

namespace velmora {

// The value of an order line in bani: unit price (VAT included) times quantity. The screen, the
// bill, the fiscal file and the stored totals all come from this rule.
constexpr std::int64_t valoareLinie(std::int64_t pretUnitarBani, std::int64_t cantitate) {
    return pretUnitarBani * cantitate;
}

// The same rule where the database computes it, over the columns of comenzi_linii: every
// statement that sums lines is built with this text. The sales per day and product that the
// database keeps for the reports (its migration 8 triggers) spell out the same product.
inline constexpr const char* kValoareLinieSql = "pret_unitar_bani * cantitate";

}  // namespace velmora
