/*
 * Declares the SVG_TIPS path container, which adds no fields to its base.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_TIPS : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
