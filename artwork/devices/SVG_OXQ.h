/*
 * Declares the SVG_OXQ path container; it adds no state of its own.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_OXQ : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
