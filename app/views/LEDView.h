#pragma once
// One activity lamp: white when idle, flashing to its colour and fading
// back on a 10 ms timer of its own, made at the first flash. The strip of
// MIDI activity lights holds four round ones; the routing page builds
// square ones.

#include "toolkit/views/QVFlashTimer.h"
#include "toolkit/views/QVView.h"

#include "platform/gui/CGraphicsPath.h"

class MIDIActivity;

class LEDView : public QVView, public QVFlashTimer
{
public:
	LEDView(const CRect& rect, float scale);
	LEDView(const LEDView&) = delete;
	LEDView& operator=(const LEDView&) = delete;
	~LEDView() override;

	using QVExt::owner;

	// Built at the first draw for the current size.
	VSTGUI::SharedPointer<VSTGUI::CGraphicsPath> shapePath;
	// The strip holding the lamp; null for lamps outside a strip.
	MIDIActivity* strip = nullptr;
	CColor colour{255, 0, 0, 255};
	// 0 an ellipse, anything else a rectangle.
	int shape = 0;

	// Starts a flash in the colour: it rises from the current step at the
	// next draw, so a flash during a flash ends later, never restarts.
	void flash(const CColor& flashColour);

	// One step of the flash on the lamp's own timer; other senders and
	// messages change nothing.
	VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;
	// A lamp consumes no press, so the monitor button above gets it.
	VSTGUI::CMouseEventResult onMouseDown(CPoint& where, const VSTGUI::CButtonState& buttons) override;
	void drawImage(CDrawContext* context) override;
	void afterResize() override;
	CBaseObject* newCopy() const override { return nullptr; }
};
