/*
 * Declares the SVG_JACK path container, which customises only path building.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_JACK : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
