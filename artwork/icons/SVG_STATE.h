/*
 * Declares the SVG_STATE path container; it adds no state of its own.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_STATE : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
