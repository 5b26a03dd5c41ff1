/*
 * Declares the SVG_COG path container; it adds no state of its own.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_COG : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
