// The GUI library's start and end, run by the module's entry and exit.
#pragma once

namespace VSTGUI {

// Keeps the drawing libraries loaded for the life of the process, and
// starts finding and loading the editor's fonts on a thread of their own,
// which the first text waits for.
void startGuiLibrary ();
// Releases what the library made for its drawing: the kept drawings, the
// text functions' font map, contexts and layouts, and the scratch context. Drawing afterwards
// makes them again.
void endGuiLibrary ();

} // namespace VSTGUI
