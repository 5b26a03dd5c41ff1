#pragma once
// A horizontal bar on which two handles set a range inside 0..1 while a red
// marker shows a live position. Moving an end sets the control value to 0
// (lower end) or 1 (upper end) and tells the listener, which reads the ends.

#include "toolkit/ranges/QVRangeEnds.h"
#include "toolkit/views/QVFontExt.h"

class QV_Help_View;

class QVRangeControl : public QVRangeEnds, public QVFontExt
{
public:
	// The help overlay is not kept: a right click does nothing special.
	QVRangeControl(const CRect& rect, IControlListener* listener, long tag, float scale, CColor barColor,
	               QVTipMan* tipMan, QV_Help_View* help);

	float pos = 0;
	CColor barColor;
	CColor shadowColor;

	void setPos(float v);

	void increment(float delta) override;
	void decrement(float delta) override;
	bool onWheel(const CPoint& where, const VSTGUI::CMouseWheelAxis& axis, const float& distance,
	             const CButtonState& buttons) override;
	CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;

	void drawImage(CDrawContext* context) override;
	void setupFont() override { QVFontExt::setupFont(); }

private:
	// Also drops the cached tip.
	void endsChanged() override;
	float fraction(const CPoint& where) const override;
	void stepActive(float delta);
};
