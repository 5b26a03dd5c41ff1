/*
 * Declares the SVG_WATCH_VIDEO path container, which customises only path building.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_WATCH_VIDEO : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
