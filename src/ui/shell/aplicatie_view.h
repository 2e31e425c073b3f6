#pragma once

namespace velmora::ui {

// Builds and runs the application: the theme, the window "Velmora" (1280 × 800 at start, at
// least 1024 × 700) with the root of the interface, and the event loop. The application's host
// (migrations registered, no database opened) must be current before. Returns the process's
// exit status: 0 once the window is closed and every database closed. A window system that
// cannot be initialised ends the process with a message on stderr and status 101.
//
// With --screenshot FILE [--size WxH] [--screen mese|comanda|admin|gestiune|rapoarte] the window
// is drawn off screen once the first load has answered, saved as PNG, and closed.
int run(int argc, char** argv);

}  // namespace velmora::ui
