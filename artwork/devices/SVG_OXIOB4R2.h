/*
 * Declares the SVG_OXIOB4R2 path container, overriding only the path-building hook.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_OXIOB4R2 : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
