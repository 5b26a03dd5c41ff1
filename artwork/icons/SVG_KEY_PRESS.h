/*
 * Declares the SVG_KEY_PRESS path container; it adds no state of its own.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_KEY_PRESS : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
