#pragma once

#include "ui/shell/fabrica_ecrane_view.h"

namespace velmora {
class Executor;
}

namespace velmora::ui {

// Plugs the four inventory panels (Stoc, Rețete, NIR, Mișcări) into the root's factory. Each
// panel runs its jobs on `executor`, which must outlive the window.
void inregistreazaPanouriGestiune(FabricaEcrane& fabrica, Executor& executor);

}  // namespace velmora::ui
