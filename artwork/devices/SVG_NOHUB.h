/*
 * Declares the SVG_NOHUB path container, which customises only path building.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_NOHUB : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
