#pragma once
// Page 1, the MIDI routing. Its panels come with the MIDI pages; until then
// the page is an empty container that holds what the editor hands it.

#include "toolkit/views/QVContainer.h"

#include <cstdint>

class QV_Help_View;
class SVGPathView;

class OXC_Routing : public QVContainer
{
public:
	using QVContainer::QVContainer;

	SVGPathView* artwork = nullptr;
	QV_Help_View* helpView = nullptr;

	// A report of the current unit (0x86 to 0x8A, 0x90); other codes and
	// controls the layout lacks are skipped. Never sends a command.
	void handleReport(const uint8_t* report);
};
