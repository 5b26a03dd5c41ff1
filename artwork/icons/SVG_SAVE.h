/*
 * Declares SVG_SAVE, a path container unrelated by inheritance to SVG_SAVE_ICON.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_SAVE : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
