/*
 * A path container that defines its content by overriding buildPaths.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_SWITCH_BODY : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
