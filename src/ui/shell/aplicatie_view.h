#pragma once

#include <functional>

#include "ui/shell/executor.h"
#include "ui/shell/fabrica_ecrane_view.h"

namespace velmora::ui {

// Fills the registration point with the screens and panels, given the application's executor.
using InregistrareEcrane = std::function<FabricaEcrane(Executor& executor)>;

// Builds and runs the application: the theme, the window "Velmora" (1280 × 800 at start, at
// least 1024 × 700) with the root of the interface, and the event loop. The application's host
// (migrations registered, no database opened) must be current before. Returns the process's
// exit status: 0 once the window is closed and every database closed. A window system that
// cannot be initialised ends the process with a message on stderr and status 101.
//
// With --screenshot FILE [--size WxH] [--screen mese|comanda|admin|gestiune|rapoarte] the window
// is drawn off screen once the first load has answered, saved as PNG, and closed.
int run(int argc, char** argv, const InregistrareEcrane& inregistrare);

}  // namespace velmora::ui
