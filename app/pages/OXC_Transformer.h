#pragma once
// Page 2, the MIDI transformer. Its controls come with the MIDI pages; until
// then the page is an empty container that holds what the editor hands it.

#include "toolkit/views/QVContainer.h"

#include <cstdint>

class SVGPathView;

class OXC_Transformer : public QVContainer
{
public:
	using QVContainer::QVContainer;

	SVGPathView* artwork = nullptr;
	// The unit's three 8-byte rules and the slot shown.
	std::uint8_t transformations[3][8] = {};
	int selectedSlot = 0;

	// Switches the selected rule on or off.
	void setPower(bool on);
};
