#include "artwork/sets/MARSHALL_COMPLETE.h"

// Two push switches on the narrower housing, left then right.
bool MARSHALL_COMPLETE::drawPieces(CDrawContext* context, const CRect& frame)
{
	const double w = frame.getWidth(), h = frame.getHeight();
	CRect cell = setdraw::scaled(frame, 0.29);
	cell.offset(-0.33 * w, -0.18 * h);
	for (int i = 0; i < 2; ++i)
	{
		if (!setdraw::drawSwitch(second, third, context, cell, switchState[i], 0.08))
			return false;
		cell.offset(0.61 * w, 0);
	}
	return true;
}
