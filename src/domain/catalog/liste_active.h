#pragma once

#include <vector>

#include "domain/catalog/rand_categorie.h"
#include "domain/catalog/rand_masa.h"
#include "domain/catalog/rand_produs.h"
#include "store/rows.h"

namespace velmora {

// The active categories by position. Throws HostError with the host's message.
std::vector<RandCategorie> categoriiActive();
// The active products by position. Throws HostError with the host's message.
std::vector<RandProdus> produseActive();

std::vector<RandCategorie> randuriCategorii(const store::Rows& randuri);
std::vector<RandProdus> randuriProduse(const store::Rows& randuri);
// Reads rows with the columns of the tables overview; throws HostError on a row of another shape.
std::vector<RandMasa> randuriMese(const store::Rows& randuri);

}  // namespace velmora
