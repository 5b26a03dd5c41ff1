/*
 * Declares the SVG_AFTERTOUCH path container; it adds no state of its own.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_AFTERTOUCH : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
