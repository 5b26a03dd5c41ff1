/*
 * Declares SVG_GLOBAL_CHAN, which derives straight from QVPathContainer, not from SVG_GLOBAL.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_GLOBAL_CHAN : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
