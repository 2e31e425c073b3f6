#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace velmora {

// The catalogue's reads and writes for the administration tabs, one statement each through
// bazaDeDate(). Lists come back as the query's records; every failure throws HostError with the
// host's message.

nlohmann::json toateProdusele();
nlohmann::json toateCategoriile();
// Every table, inactive ones included, with the id of its open order (null when none).
nlohmann::json toateMesele();

struct ValoriProdus {
    std::int64_t categorie_id = 0;
    std::string nume;
    std::int64_t pret_bani = 0;
    std::int64_t cota_tva = 11;
    std::int64_t pozitie = 0;
};

struct ValoriCategorie {
    std::string nume;
    std::string culoare;
    std::int64_t pozitie = 0;
};

struct ValoriMasa {
    std::string nume;
    std::string zona;
    std::int64_t pozitie = 0;
};

// Insert without an id, update with one.
void salveazaProdus(const ValoriProdus& valori, std::optional<std::int64_t> id);
void salveazaCategorie(const ValoriCategorie& valori, std::optional<std::int64_t> id);
void salveazaMasa(const ValoriMasa& valori, std::optional<std::int64_t> id);

void seteazaProdusActiv(std::int64_t id, bool activ);
void seteazaCategorieActiva(std::int64_t id, bool activ);
// Refuses (returns false, writes nothing) to deactivate a table that has an open order.
bool seteazaMasaActiva(std::int64_t id, bool activ);

}  // namespace velmora
