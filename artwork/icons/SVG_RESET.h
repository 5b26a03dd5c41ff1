/*
 * Declares the SVG_RESET path container, overriding only the path-building hook.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_RESET : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
