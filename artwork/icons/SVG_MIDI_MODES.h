/*
 * Declares the SVG_MIDI_MODES path container, which customises only path building.
 */
#pragma once

#include "toolkit/vector/QVPathContainer.h"

class SVG_MIDI_MODES : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override;
};
