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

	// Report 0x92 of the current unit: its three rules, shown.
	void rulesArrived(const uint8_t* report);
};
