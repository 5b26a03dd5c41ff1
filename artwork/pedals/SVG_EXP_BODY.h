/*
 * A path container that plugs its drawing in through the buildPaths override.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_EXP_BODY : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
