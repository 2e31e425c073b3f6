#pragma once

#include "domain/drepturi.h"
#include "domain/lista_motive.h"

namespace velmora {

// The reasons offered when money is put into the drawer or taken out of it. They are part of how
// the restaurant is set up, like the drawer sessions themselves, so the settings right keeps them.
inline constexpr ListaMotive kMotiveCasa{"motive_casa", drept::kSetari, "motiv_casa"};

}  // namespace velmora
