/*
 * Declares the SVG_AT_ICON path container, which adds no fields to its base.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_AT_ICON : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
