/*
 * Declares the SVG_POWER_ICON path container; it adds no state of its own.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_POWER_ICON : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
