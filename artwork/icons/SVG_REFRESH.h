/*
 * Declares the SVG_REFRESH path container; it adds no state of its own.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_REFRESH : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
