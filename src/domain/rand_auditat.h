#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace velmora {

// A table whose rows the back office edits one at a time, as its events name it.
struct TabelAuditat {
    const char* tabel;     // "produse"
    const char* entitate;  // "produs"
    const char* randul;    // its row by id ($1), as the events show it
};

// Writes one row and its event `actiune` in one transaction: `schimbare` with `valori` sets the
// columns `schimbate` (by name) of the row `id`, or inserts a new row without one. The event
// holds an existing row as read just before and as it will be, a new one as written with the id
// it gets. A row that is not there (removed meanwhile) is left to the statement alone, which then
// changes nothing, as it always did. Throws HostError.
void scrieRandAuditat(const TabelAuditat& tabel, const char* actiune, const std::string& schimbare,
                      nlohmann::json valori, const nlohmann::json& schimbate,
                      std::optional<std::int64_t> id);

}  // namespace velmora
