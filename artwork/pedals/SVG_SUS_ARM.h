/*
 * A stateless path container type; its drawing comes from buildPaths.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_SUS_ARM : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
