/*
 * Declares the SVG_LOOP path container, which adds no fields to its base.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_LOOP : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
