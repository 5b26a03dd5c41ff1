/*
 * Declares SVG_SAVE_ICON, a path container of its own, not derived from SVG_SAVE.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_SAVE_ICON : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
