/*
 * A path container that supplies its own drawing by overriding buildPaths.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_YOUTUBE : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
