/*
 * Declares the SVG_ENCODER_BASE path container, which customises only path building.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_ENCODER_BASE : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
