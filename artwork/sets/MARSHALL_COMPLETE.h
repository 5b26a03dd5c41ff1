#pragma once

#include "artwork/sets/SetDrawing.h"

class MARSHALL_COMPLETE : public PieceSet<2>
{
public:
	bool drawSet(CDrawContext* context, CRect dest, int align, CColor colour, bool stroke, int colourMode,
	             CRect src, float rotation, CPoint centre, float dim, CRect* drawn) override;
};
