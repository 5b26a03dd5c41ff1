/*
 * Declares the SVG_OXQ_FRONT path container, overriding only the path-building hook.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_OXQ_FRONT : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
