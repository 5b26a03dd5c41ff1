/*
 * Declares the SVG_ROUTING path container, which adds no fields to its base.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_ROUTING : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
