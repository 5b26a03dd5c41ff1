/*
 * Declares the SVG_OX_BACK path container, which adds no fields to its base.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_OX_BACK : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
