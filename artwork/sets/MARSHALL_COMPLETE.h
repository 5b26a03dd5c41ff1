/*
 * A set with two switch states; PieceSet draws the base, then calls drawPieces.
 */
#pragma once

#include "artwork/sets/SetDrawing.h"

class MARSHALL_COMPLETE : public PieceSet<2>
{
protected:
	bool drawPieces(CDrawContext* context, const CRect& frame) override;
};
