/*
 * Declares the SVG_WAND path container, which adds no fields to its base.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_WAND : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
