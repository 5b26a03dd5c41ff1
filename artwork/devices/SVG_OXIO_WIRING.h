/*
 * Declares the SVG_OXIO_WIRING path container, which customises only path building.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_OXIO_WIRING : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
