#pragma once

#include "toolkit/draw/QVDrawTools.h"
#include "toolkit/vector/QVPathContainerSet.h"

class SVG_NORD_TRIPLE_COMPLETE : public QVPathContainerSet
{
public:
	// Written by the drawing views just before a draw and reset to 0 after it.
	float switchState[3] = {};
	QVDrawTools tools;
	// Members of the store, handed over by it; not owned.
	QVPathContainer* base = nullptr;
	QVPathContainer* second = nullptr;
	QVPathContainer* third = nullptr;

	bool drawSet(CDrawContext* context, CRect dest, int align, CColor colour, bool stroke, int colourMode,
	             CRect src, float rotation, CPoint centre, float dim, CRect* drawn) override;
};
