#pragma once

#include "ui/backoffice/formular_catalog.h"

namespace velmora {

// The three catalogue tabs of the administration frame.
ConfiguratieCatalog configuratieProduse();
ConfiguratieCatalog configuratieCategorii();
ConfiguratieCatalog configuratieMese();

}  // namespace velmora
