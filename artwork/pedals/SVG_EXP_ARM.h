/*
 * A path container with no state of its own, only a buildPaths override.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_EXP_ARM : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
