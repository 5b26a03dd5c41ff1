/*
 * Declares the SVG_HIHAT_MODE path container, overriding only the path-building hook.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_HIHAT_MODE : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
