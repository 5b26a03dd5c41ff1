#include "artwork/sets/MARSHALL_COMPLETE.h"

// Two push switches on the narrower housing, left then right.
bool MARSHALL_COMPLETE::drawSet(CDrawContext* context, CRect dest, int align, CColor colour, bool stroke,
                                int colourMode, CRect src, float rotation, CPoint centre, float dim,
                                CRect* drawn)
{
	CRect d;
	if (!setdraw::drawBase(base, context, dest, align, colour, stroke, colourMode, src, rotation, centre, dim,
	                       drawn, d))
		return false;
	const double w = d.getWidth(), h = d.getHeight();
	CRect cell = setdraw::scaled(d, 0.29);
	cell.offset(-0.33 * w, -0.18 * h);
	for (int i = 0; i < 2; ++i)
	{
		if (!setdraw::drawSwitch(second, third, context, cell, switchState[i], 0.08))
			return false;
		cell.offset(0.61 * w, 0);
	}
	return true;
}
