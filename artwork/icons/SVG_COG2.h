/*
 * Declares SVG_COG2, a path container separate from SVG_COG, not derived from it.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_COG2 : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
