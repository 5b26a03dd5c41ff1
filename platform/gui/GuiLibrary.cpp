#include "platform/gui/GuiLibrary.h"

#include "platform/gui/KeptDrawings.h"
#include "platform/gui/detail/CairoPath.h"
#include "platform/gui/detail/PangoText.h"

#include <dlfcn.h>

namespace VSTGUI {

void startGuiLibrary ()
{
	// cairo sets up process-wide state when it is loaded and never gives it
	// back, and pango, pangoft2, pangocairo and harfbuzz register types with
	// gobject, which stays loaded: a host that unloads this module would
	// unload them with it whenever nothing else holds them, so that the next
	// load loses cairo's state and finds the types of libraries gone (and
	// crashes at its first text). Keep them loaded instead.
	for (const char* library : {"libcairo.so.2", "libharfbuzz.so.0", "libpango-1.0.so.0",
	                            "libpangoft2-1.0.so.0", "libpangocairo-1.0.so.0"})
		dlopen (library, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
	// Finding and loading the fonts is most of the first frame's time: it
	// runs meanwhile, while the host sets up the plug-in and its window.
	detail::prepareText ();
}

void endGuiLibrary ()
{
	forgetKeptDrawings ();
	detail::endText ();
	detail::endScratchContext ();
}

} // namespace VSTGUI
