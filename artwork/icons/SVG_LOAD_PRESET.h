/*
 * Declares the SVG_LOAD_PRESET path container, overriding only the path-building hook.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_LOAD_PRESET : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
