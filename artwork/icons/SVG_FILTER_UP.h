/*
 * Declares the SVG_FILTER_UP path container, which adds no fields to its base.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_FILTER_UP : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
