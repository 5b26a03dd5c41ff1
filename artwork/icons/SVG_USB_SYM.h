/*
 * Declares the SVG_USB_SYM path container, overriding only the path-building hook.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_USB_SYM : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
