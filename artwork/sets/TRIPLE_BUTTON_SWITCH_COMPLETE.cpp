#include "artwork/sets/TRIPLE_BUTTON_SWITCH_COMPLETE.h"

// Three push switches in a row on the wide housing: centre, then left and
// right a third of the housing's width away.
bool TRIPLE_BUTTON_SWITCH_COMPLETE::drawSet(CDrawContext* context, CRect dest, int align, CColor colour,
                                            bool stroke, int colourMode, CRect src, float rotation,
                                            CPoint centre, float dim, CRect* drawn)
{
	CRect d;
	if (!setdraw::drawBase(base, context, dest, align, colour, stroke, colourMode, src, rotation, centre, dim,
	                       drawn, d))
		return false;
	const double w = d.getWidth(), h = d.getHeight();
	CRect middle = setdraw::scaled(d, 0.29);
	middle.offset(-0.016 * w, -0.18 * h);
	const struct
	{
		int state;
		double dx;
	} order[] = {{1, 0}, {0, -0.33 * w}, {2, 0.33 * w}};
	for (const auto& sw : order)
	{
		CRect cell = middle;
		cell.offset(sw.dx, 0);
		if (!setdraw::drawSwitch(second, third, context, cell, switchState[sw.state], 0.053))
			return false;
	}
	return true;
}
