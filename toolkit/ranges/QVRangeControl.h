#pragma once
// A horizontal bar on which two handles set a range inside 0..1 while a red
// marker shows a live position. Moving an end sets the control value to 0
// (lower end) or 1 (upper end) and tells the listener, which reads the ends.

#include "toolkit/ranges/QVRangeEnds.h"
#include "toolkit/views/QVControl.h"
#include "toolkit/views/QVFontExt.h"
#include "toolkit/views/QVTipExt.h"

#include "platform/gui/CButtonState.h"

class QVTipMan;
class QV_Help_View;

class QVRangeControl : public QVControl, public QVTipExt, public QVRangeEnds, public QVFontExt
{
public:
	using CButtonState = VSTGUI::CButtonState;
	using CMouseEventResult = VSTGUI::CMouseEventResult;

	// The help overlay is not kept: a right click does nothing special.
	QVRangeControl(const CRect& rect, IControlListener* listener, long tag, float scale, CColor barColor,
	               QVTipMan* tipMan, QV_Help_View* help);
	QVRangeControl(const QVRangeControl&) = delete;

	using QVExt::owner;

	float pos = 0;
	CColor barColor;
	CColor shadowColor;

	void setRangeMin(float v);
	void setRangeMax(float v);
	// The ends as given, without clamping.
	void setMin(float v) override;
	void setMax(float v) override;
	void setPos(float v);
	void setOverMin(bool on);
	void setOverMax(bool on);

	void increment(float delta) override;
	void decrement(float delta) override;
	bool onWheel(const CPoint& where, const VSTGUI::CMouseWheelAxis& axis, const float& distance,
	             const CButtonState& buttons) override;
	CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
	VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;
	CBaseObject* newCopy() const override { return nullptr; }

	void drawImage(CDrawContext* context) override;
	void setupFont() override { QVFontExt::setupFont(); }

private:
	// An end or the hovered end changed: redraw and drop the cached tip.
	void endsChanged();
	float fraction(const CPoint& where) const;
	void hover(float f);
	void updateTip();
	void moveActive(float v);
	void stepActive(float delta);
};
