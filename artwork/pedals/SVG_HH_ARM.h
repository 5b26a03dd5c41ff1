/*
 * A path container that overrides buildPaths and inherits everything else.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_HH_ARM : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
