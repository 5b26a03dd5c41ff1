#include "artwork/sets/SVG_NORD_TRIPLE_COMPLETE.h"

// Three piano pedals over the base: centre, then left and right. A pedal is
// down only above half-way; exactly 0.5 is still up.
bool SVG_NORD_TRIPLE_COMPLETE::drawPieces(CDrawContext* context, const CRect& frame)
{
	CRect middle = setdraw::scaled(frame, 0.64);
	middle.offset(0, 0.05 * frame.getHeight());
	return setdraw::drawRowOfThree(middle, 0.31 * frame.getWidth(), [&](CRect cell, int i) {
		const bool down = switchState[i] > 0.5f;
		if (down)
			cell.offset(0, 0.02 * cell.getHeight());
		return setdraw::drawPiece(down ? third : second, context, cell);
	});
}
