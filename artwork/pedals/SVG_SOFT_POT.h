/*
 * Adds just a buildPaths override to the general path container.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_SOFT_POT : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
