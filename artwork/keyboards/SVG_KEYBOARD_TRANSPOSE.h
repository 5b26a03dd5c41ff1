/*
 * A path container whose only addition to its base is buildPaths.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_KEYBOARD_TRANSPOSE : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
