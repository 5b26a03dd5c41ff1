#pragma once
// Page 4, the MIDI monitor. Its event list comes with the MIDI pages; until
// then the page is an empty container that holds what the editor hands it.

#include "toolkit/views/QVContainer.h"

class SVGPathView;

class QV_MIDI_Monitor : public QVContainer
{
public:
	using QVContainer::QVContainer;

	SVGPathView* artwork = nullptr;
};
