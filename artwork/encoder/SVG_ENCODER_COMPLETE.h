/*
 * Declares the SVG_ENCODER_COMPLETE path container, overriding only the path-building hook.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_ENCODER_COMPLETE : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
