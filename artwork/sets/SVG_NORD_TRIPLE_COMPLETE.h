/*
 * A set with three pedal states; drawPieces runs only after the base has drawn.
 */
#pragma once

#include "artwork/sets/SetDrawing.h"

class SVG_NORD_TRIPLE_COMPLETE : public PieceSet<3>
{
protected:
	bool drawPieces(CDrawContext* context, const CRect& frame) override;
};
