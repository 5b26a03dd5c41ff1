/*
 * Declares the SVG_PDF_MANUAL path container; it adds no state of its own.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_PDF_MANUAL : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
