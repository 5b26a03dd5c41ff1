/*
 * A path container that customises the base class through buildPaths only.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_NORD_TRIPLE_BASE : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
