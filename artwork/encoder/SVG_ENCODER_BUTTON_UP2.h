/*
 * Declares the SVG_ENCODER_BUTTON_UP2 path container; it adds no state of its own.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_ENCODER_BUTTON_UP2 : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
