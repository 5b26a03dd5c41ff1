/*
 * Declares the SVG_TOP_MOST path container, which customises only path building.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_TOP_MOST : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
