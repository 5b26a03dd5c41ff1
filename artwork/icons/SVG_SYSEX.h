/*
 * Declares the SVG_SYSEX path container, overriding only the path-building hook.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_SYSEX : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
