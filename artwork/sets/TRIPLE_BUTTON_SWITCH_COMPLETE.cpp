#include "artwork/sets/TRIPLE_BUTTON_SWITCH_COMPLETE.h"

// Three push switches in a row on the wide housing: centre, then left and
// right a third of the housing's width away.
bool TRIPLE_BUTTON_SWITCH_COMPLETE::drawPieces(CDrawContext* context, const CRect& frame)
{
	CRect middle = setdraw::scaled(frame, 0.29);
	middle.offset(-0.016 * frame.getWidth(), -0.18 * frame.getHeight());
	return setdraw::drawRowOfThree(middle, 0.33 * frame.getWidth(), [&](const CRect& cell, int i) {
		return setdraw::drawSwitch(second, third, context, cell, switchState[i], 0.053);
	});
}
