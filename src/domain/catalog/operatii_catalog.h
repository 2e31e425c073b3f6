#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/catalog/rand_categorie.h"
#include "domain/catalog/rand_masa.h"
#include "domain/catalog/rand_produs.h"

namespace velmora {

// The catalogue's reads and writes for the administration tabs, through bazaDeDate(). Every list
// holds inactive entries too, active ones first; every failure (and a row of an unexpected shape)
// throws HostError with the host's message. Each write needs the right to change the catalogue
// and logs its audit event (the row before and after) in the same transaction.

std::vector<RandProdus> toateProdusele();
std::vector<RandCategorie> toateCategoriile();
// Every table with the id of its open order (none when free); the open total is not read.
std::vector<RandMasa> toateMesele();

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
    std::optional<std::int64_t> statie_id = std::nullopt;  // none: the kitchen printer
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
