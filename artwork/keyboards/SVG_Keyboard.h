/*
 * Declares a path container that differs from its base only in buildPaths.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_Keyboard : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
