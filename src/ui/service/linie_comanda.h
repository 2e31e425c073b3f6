#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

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

    // Reads a row keyed by the eight column names. Throws nlohmann::json::exception when a
    // column is missing or is not of its type (an integer column must hold an integer).
    static LinieComanda fromJson(const nlohmann::json& row);

    bool operator==(const LinieComanda&) const = default;
};

}  // namespace velmora
