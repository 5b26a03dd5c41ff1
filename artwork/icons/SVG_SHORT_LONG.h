/*
 * Declares the SVG_SHORT_LONG path container, which customises only path building.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_SHORT_LONG : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
