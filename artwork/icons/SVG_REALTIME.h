/*
 * Declares the SVG_REALTIME path container, which customises only path building.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_REALTIME : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
