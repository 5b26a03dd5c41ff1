#pragma once
// What both range controls share: a control with two ends of a range inside
// 0..1, which end the pointer is over (never both) and the drag in progress.
// The pointer picks the nearer end; dragging moves it, sets the control value
// to 0 (lower end) or 1 (upper end) and tells the listener, which reads the
// ends. Each change redraws only when something changed.

#include "toolkit/views/QVControl.h"
#include "toolkit/views/QVTipExt.h"

#include "platform/gui/CButtonState.h"

class QVTipMan;

class QVRangeEnds : public QVControl, public QVTipExt
{
public:
	// tipScale: what the tip shows for an end at 1.
	QVRangeEnds(const CRect& rect, IControlListener* listener, long tag, float scale, QVTipMan* tipMan,
	            float tipScale);
	QVRangeEnds(const QVRangeEnds&) = delete;

	using QVExt::owner;

	float rangeMin = 0.25f;
	float rangeMax = 0.75f;
	bool dragging = false;
	bool overMin = false;
	bool overMax = false;
	float grabOffset = 0;

	float getRangeMin() const { return rangeMin; }
	float getRangeMax() const { return rangeMax; }
	void setRangeMin(float v);
	void setRangeMax(float v);
	// The ends as given, without clamping.
	void setMin(float v) override;
	void setMax(float v) override;
	void setOverMin(bool on);
	void setOverMax(bool on);

	// Over the range the pointer hovers the nearer end; while dragging, the
	// hovered end follows it.
	CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
	VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;
	CBaseObject* newCopy() const override { return nullptr; }

protected:
	// An end or the hovered end changed.
	virtual void endsChanged() { setDirty(true); }
	// Where the point lies along the range: 0 at the lower end's side, 1 at
	// the upper end's.
	virtual float fraction(const CPoint& where) const = 0;
	// Hover the end nearer to the fraction f of the range, and show its tip.
	void hover(float f);
	// The drag starts at the fraction f: the hovered end keeps its distance.
	void grab(float f);
	// The hovered end to v, told to the listener.
	void moveActive(float v);
	void updateTip();

private:
	float tipScale;
};
