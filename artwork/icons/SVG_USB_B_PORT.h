/*
 * Declares the SVG_USB_B_PORT path container; it adds no state of its own.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_USB_B_PORT : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
