/*
 * Declares the SVG_PITCHBEND path container, overriding only the path-building hook.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_PITCHBEND : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
