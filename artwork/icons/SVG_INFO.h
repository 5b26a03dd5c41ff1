/*
 * Declares the SVG_INFO path container, which adds no fields to its base.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_INFO : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
