/*
 * Declares the SVG_ABOUT path container, which adds no fields to its base.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_ABOUT : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
