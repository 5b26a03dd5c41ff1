/*
 * Declares the SVG_FIRMWARE_ICON path container, which customises only path building.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_FIRMWARE_ICON : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
