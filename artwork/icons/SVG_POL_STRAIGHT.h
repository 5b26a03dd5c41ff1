/*
 * Declares the SVG_POL_STRAIGHT path container, which customises only path building.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_POL_STRAIGHT : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
