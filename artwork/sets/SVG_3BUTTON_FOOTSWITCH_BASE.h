/*
 * A path container whose paths come from its own buildPaths override.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_3BUTTON_FOOTSWITCH_BASE : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
