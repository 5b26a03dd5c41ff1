#pragma once
// The MIDI activity lights beside the unit picture, with the button that
// opens the MIDI monitor. The lamps and the button come with the small
// controls; until then it builds nothing and the button pointer stays null.

#include "toolkit/controls/QVButton.h"
#include "toolkit/views/QVContainer.h"

class MIDIActivity : public QVContainer
{
public:
	using QVContainer::QVContainer;

	// "Open MIDI Monitor" (tag 'mm').
	QVButton* monitorButton = nullptr;

	void zeroPointers() override { monitorButton = nullptr; }
};
