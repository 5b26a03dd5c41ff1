/*
 * Declares the SVG_NUMBERS path container, which customises only path building.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_NUMBERS : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
