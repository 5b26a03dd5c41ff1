/*
 * Declares the SVG_ANALYSE path container, overriding only the path-building hook.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_ANALYSE : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
