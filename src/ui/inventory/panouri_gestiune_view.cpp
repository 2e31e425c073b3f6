/*
 * Registers a maker for each inventory panel under a text key; a panel is built only when its
 * maker is called, anew each time.
 */
#include "ui/inventory/panouri_gestiune_view.h"

#include "ui/inventory/panou_miscari_view.h"
#include "ui/inventory/panou_nir_view.h"
#include "ui/inventory/panou_retete_view.h"
#include "ui/inventory/panou_stoc_view.h"

namespace velmora::ui {

void inregistreazaPanouriGestiune(FabricaEcrane& fabrica, Executor& executor) {
    // Each maker copies this pointer and uses it long after this function has returned.
    Executor* e = &executor;
    fabrica.panouriGestiune["stoc"] = [e] { return new PanouStocView(*e); };
    fabrica.panouriGestiune["retete"] = [e] { return new PanouReteteView(*e); };
    fabrica.panouriGestiune["nir"] = [e] { return new PanouNirView(*e); };
    fabrica.panouriGestiune["miscari"] = [e] { return new PanouMiscariView(*e); };
}

}  // namespace velmora::ui
