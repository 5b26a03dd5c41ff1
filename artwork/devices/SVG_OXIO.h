/*
 * Declares the SVG_OXIO path container; it adds no state of its own.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_OXIO : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
