/*
 * A path container with one override, buildPaths, and no added state.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_SWITCH_BUTTON : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
