/*
 * Declares the SVG_ADVANCED path container, which customises only path building.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_ADVANCED : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
