#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "store/row.h"
#include "text/bani.h"

namespace velmora {

// One row of comenzi_linii as read back for the order screen, the bill and the fiscal file.
// Fields keep the column names; money is integer bani.
struct LinieComanda {
    std::int64_t id = 0;
    std::int64_t comanda_id = 0;
    std::int64_t produs_id = 0;
    std::string nume_produs;
    std::int64_t pret_unitar_bani = 0;
    std::int64_t cota_tva = 0;
    std::int64_t cantitate = 0;
    std::int64_t cantitate_trimisa = 0;
    std::string nota{};  // what the kitchen is told about it; empty for nothing
    // Its pieces on kitchen tickets still on their way (0 when none carries it).
    std::int64_t cantitate_in_bon = 0;

    // The pieces the kitchen has had or is getting.
    std::int64_t laBucatarie() const {
        return std::min(cantitate, cantitate_trimisa + cantitate_in_bon);
    }

    // Reads a row keyed by the ten column names with the rules of json_rand: a missing column
    // or a value not of its type throws HostError naming the column.
    static LinieComanda fromRow(const store::Row& row);

    std::int64_t valoare() const { return valoareLinie(pret_unitar_bani, cantitate); }

    bool operator==(const LinieComanda&) const = default;
};

// The order's total: the sum of its lines' values.
std::int64_t totalComanda(const std::vector<LinieComanda>& linii);

}  // namespace velmora
