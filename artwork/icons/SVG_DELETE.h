/*
 * Declares the SVG_DELETE path container, overriding only the path-building hook.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_DELETE : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
