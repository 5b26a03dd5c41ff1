/*
 * Declares the SVG_MIDI_PORT path container; it adds no state of its own.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_MIDI_PORT : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
