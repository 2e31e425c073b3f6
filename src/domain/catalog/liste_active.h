#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "domain/catalog/rand_categorie.h"
#include "domain/catalog/rand_masa.h"
#include "domain/catalog/rand_produs.h"

namespace velmora {

// The active categories by position. Throws HostError with the host's message.
std::vector<RandCategorie> categoriiActive();
// The active products by position. Throws HostError with the host's message.
std::vector<RandProdus> produseActive();

std::vector<RandCategorie> randuriCategorii(const nlohmann::json& randuri);
std::vector<RandProdus> randuriProduse(const nlohmann::json& randuri);
// Reads rows with the columns of the tables overview; throws HostError on a row of another shape.
std::vector<RandMasa> randuriMese(const nlohmann::json& randuri);

}  // namespace velmora
