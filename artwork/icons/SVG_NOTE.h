/*
 * Declares the SVG_NOTE path container, which adds no fields to its base.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_NOTE : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
