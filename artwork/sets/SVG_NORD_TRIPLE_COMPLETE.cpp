#include "artwork/sets/SVG_NORD_TRIPLE_COMPLETE.h"

// Until the composed picture is written, the set shows its base piece where
// the caller asks.
bool SVG_NORD_TRIPLE_COMPLETE::drawSet(CDrawContext* context, CRect dest, int align, CColor colour, bool stroke, int colourMode,
                 CRect src, float rotation, CPoint centre, float dim, CRect* drawn)
{
	if (!base)
		return false;
	return base->draw(context, dest, align, colour, stroke, colourMode, src, rotation, centre, dim, drawn);
}
