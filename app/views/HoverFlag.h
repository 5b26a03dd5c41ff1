#pragma once
// The toolkit hover flag of a view that looks different under the mouse.

#include "toolkit/views/QVExt.h"

// Turns the flag on or off; a change releases the view's cached drawing and
// redraws it. Answers whether it changed.
inline bool setHoverFlag(QVExt& view, bool on)
{
	if (view.mouseOver == on)
		return false;
	view.mouseOver = on;
	view.clearCache();
	view.owner->invalid();
	return true;
}
