/*
 * A set with three switch states, indexed 0 left, 1 centre, 2 right.
 */
#pragma once

#include "artwork/sets/SetDrawing.h"

class TRIPLE_BUTTON_SWITCH_COMPLETE : public PieceSet<3>
{
protected:
	bool drawPieces(CDrawContext* context, const CRect& frame) override;
};
