/*
 * Declares the SVG_PROGRAM_CHANGE path container, which adds no fields to its base.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_PROGRAM_CHANGE : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
