/*
 * Declares the SVG_POL_REVERSED path container, which adds no fields to its base.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_POL_REVERSED : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
