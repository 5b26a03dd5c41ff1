#pragma once

#include "artwork/sets/SetDrawing.h"

class TRIPLE_BUTTON_SWITCH_COMPLETE : public PieceSet<3>
{
public:
	bool drawSet(CDrawContext* context, CRect dest, int align, CColor colour, bool stroke, int colourMode,
	             CRect src, float rotation, CPoint centre, float dim, CRect* drawn) override;
};
