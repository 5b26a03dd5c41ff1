#pragma once
// The jack page's control for expression with switches: two lamps
// "Switch 1" and "Switch 2", the last movement's velocity as a red bar from
// the middle towards one of them, and the velocity threshold (the control
// value) set by a vertical drag; the lamps sit further apart the higher the
// threshold. A click on a lamp tests that switch.

#include "toolkit/controls/QVButton.h"
#include "toolkit/views/QVControl.h"
#include "toolkit/views/QVFontExt.h"
#include "toolkit/views/QVMeterTimer.h"

class GestureSwitches : public QVControl, public QVFontExt, public QVMeterTimer
{
public:
	static constexpr int32_t kTag = fourCC("GSTR");

	// Starts hidden; the jack setup shows it.
	GestureSwitches(const CRect& rect, IControlListener* listener, long tag, float scale);
	GestureSwitches(const GestureSwitches&) = delete;
	GestureSwitches& operator=(const GestureSwitches&) = delete;

	using QVExt::owner;

	float last = 0.f;
	// -1..1, the last velocity given to setVelocity.
	float velocity = 0.f;
	// Lamps live; false draws both grey.
	bool shown = false;
	bool lamp1 = false;
	bool lamp2 = false;
	// The lamp highlighted by the last click, 0 for none.
	int clickedLamp = 0;
	// The switch of the last click as the listener sees it; a drag that
	// changes the value clears it.
	int clickedSwitch = 0;
	bool dragging = false;
	bool moved = false;
	bool fine = false;
	CPoint startPoint;
	float startValue = 0.f;

	// 1 when v is above the threshold, 2 when -v is, else 0; a larger
	// magnitude than the last restarts the fade.
	int setVelocity(float v);
	// The rectangles of lamp 1 (top) and lamp 2 (bottom) for the threshold.
	CRect lampRect(int lamp) const;

	void setValue(float v) override;
	void setupFont() override;
	void drawView(CDrawContext* context, CRect rect) override;
	VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;
	VSTGUI::CMouseEventResult onMouseDown(CPoint& where, const VSTGUI::CButtonState& buttons) override;
	VSTGUI::CMouseEventResult onMouseUp(CPoint& where, const VSTGUI::CButtonState& buttons) override;
	VSTGUI::CMouseEventResult onMouseMoved(CPoint& where, const VSTGUI::CButtonState& buttons) override;
	VSTGUI::CMouseEventResult onMouseEntered(CPoint& where, const VSTGUI::CButtonState& buttons) override;
	VSTGUI::CMouseEventResult onMouseExited(CPoint& where, const VSTGUI::CButtonState& buttons) override;
	CBaseObject* newCopy() const override { return nullptr; }

private:
	void restartFade();
	VSTGUI::CMouseEventResult hover(bool over);
	void report();
	void drawLamp(CDrawContext* context, int lamp);
};
