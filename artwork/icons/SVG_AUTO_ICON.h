/*
 * Declares the SVG_AUTO_ICON path container, which customises only path building.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_AUTO_ICON : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
