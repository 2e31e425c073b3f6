#pragma once

#include "ui/shell/fabrica_ecrane_view.h"

namespace velmora {
class Executor;
}

namespace velmora::ui {

// Plugs the administration panels (Produse, Categorii, Mese, Setări, Stații, Note bucătărie,
// Personal, Motive, Motive casă, Jurnal, Copii de siguranță) into the root's factory. Each panel
// runs its jobs on `executor`, which must outlive the window.
void inregistreazaPanouriAdmin(FabricaEcrane& fabrica, Executor& executor);

}  // namespace velmora::ui
