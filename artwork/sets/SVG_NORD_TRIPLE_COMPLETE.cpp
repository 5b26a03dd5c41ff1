#include "artwork/sets/SVG_NORD_TRIPLE_COMPLETE.h"

// Three piano pedals over the base: centre, then left and right. A pedal is
// down only above half-way; exactly 0.5 is still up.
bool SVG_NORD_TRIPLE_COMPLETE::drawSet(CDrawContext* context, CRect dest, int align, CColor colour,
                                       bool stroke, int colourMode, CRect src, float rotation, CPoint centre,
                                       float dim, CRect* drawn)
{
	CRect d;
	if (!setdraw::drawBase(base, context, dest, align, colour, stroke, colourMode, src, rotation, centre, dim,
	                       drawn, d))
		return false;
	const double w = d.getWidth(), h = d.getHeight();
	CRect middle = setdraw::scaled(d, 0.64);
	middle.offset(0, 0.05 * h);
	const struct
	{
		int state;
		double dx;
	} order[] = {{1, 0}, {0, -0.31 * w}, {2, 0.31 * w}};
	for (const auto& pedal : order)
	{
		CRect cell = middle;
		cell.offset(pedal.dx, 0);
		const bool down = switchState[pedal.state] > 0.5f;
		if (down)
			cell.offset(0, 0.02 * cell.getHeight());
		if (!setdraw::drawPiece(down ? third : second, context, cell))
			return false;
	}
	return true;
}
