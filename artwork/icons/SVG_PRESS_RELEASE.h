/*
 * Declares the SVG_PRESS_RELEASE path container, overriding only the path-building hook.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_PRESS_RELEASE : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
