/*
 * Declares the SVG_MORE path container, overriding only the path-building hook.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_MORE : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
