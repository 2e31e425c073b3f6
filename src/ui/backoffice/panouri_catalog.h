#pragma once

#include <vector>

#include "domain/bucatarie/statii.h"
#include "domain/catalog/rand_categorie.h"
#include "domain/catalog/rand_masa.h"
#include "domain/catalog/rand_produs.h"
#include "ui/backoffice/formular_catalog.h"

namespace velmora {

// The three catalogue tabs of the administration frame.
ConfiguratieCatalog configuratieProduse();
ConfiguratieCatalog configuratieCategorii();
ConfiguratieCatalog configuratieMese();

// A row of each tab as its list shows it; a product names its category from the list given ("?"
// when it is missing), a category its station once there are stations.
RandCatalog randProdus(const RandProdus& produs, const std::vector<RandCategorie>& categorii);
RandCatalog randCategorie(const RandCategorie& categorie,
                          const std::vector<RandStatie>& statii = {});
RandCatalog randMasa(const RandMasa& masa);

}  // namespace velmora
