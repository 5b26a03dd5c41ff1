/*
 * Declares the SVG_GLOBAL path container; it adds no state of its own.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_GLOBAL : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
