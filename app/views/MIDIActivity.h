#pragma once
// The four MIDI activity lamps beside the unit picture, with a latching
// button laid over the whole strip that opens the MIDI monitor. Lamps are
// numbered 1 to 4 from the left; a resize builds them anew, idle.

#include "app/views/LEDView.h"

#include "toolkit/controls/QVButton.h"
#include "toolkit/views/QVContainer.h"

class MIDIActivity : public QVContainer
{
public:
	using QVContainer::QVContainer;

	// The monitor button's tooltip title.
	static constexpr const char* kMonitorTitle = "Open MIDI Monitor";

	// Lamps 1 to 4 from the left; null until the strip is attached.
	LEDView* lamps[4] = {};
	// "Open MIDI Monitor" (tag 'mm').
	QVButton* monitorButton = nullptr;

	void addChildren() override;
	void zeroPointers() override;
	// Shows or hides the lamps and the button, now and when they are built
	// again; the strip's own view stays visible.
	void setCanSee(bool flag) override;
	VSTGUI::CMouseEventResult onMouseMoved(CPoint& where, const VSTGUI::CButtonState& buttons) override;
	CBaseObject* newCopy() const override { return nullptr; }
};
