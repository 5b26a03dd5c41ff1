/*
 * A path container specialised by buildPaths alone; it adds no members.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_Footswitch_a : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
