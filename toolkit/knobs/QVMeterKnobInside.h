#pragma once
// A small knob that sits inside an outer meter knob: its value is mirrored
// on the outer knob as the buddy value, and hovering it lights the outer
// knob's glow. Without an outer knob it keeps its own value and hover.

#include "toolkit/knobs/QVMeterKnob.h"

class QVMeterKnobInside : public QVMeterKnob
{
public:
	QVMeterKnobInside(const CRect& rect, IControlListener* listener, long tag, const char* name,
	                  const char* tipTitle, const char* unit, float min, float max, int decimals,
	                  float defaultValue, float scale, QVTipMan* tipMan, QVMeterKnob* outer);
	QVMeterKnobInside(const CRect& rect, IControlListener* listener, QVParameter p, QVTipMan* tipMan,
	                  QVMeterKnob* outer);

	void setValue(float v) override;
	// The outer knob's tooltip anchor.
	CPoint getCenter();
	void drawView(CDrawContext* context, CRect rect) override;
	CBaseObject* newCopy() const override;
	VSTGUI::CMouseEventResult onMouseMoved(CPoint& where, const VSTGUI::CButtonState& buttons) override;
	VSTGUI::CMouseEventResult onMouseEntered(CPoint& where, const VSTGUI::CButtonState& buttons) override;
	VSTGUI::CMouseEventResult onMouseExited(CPoint& where, const VSTGUI::CButtonState& buttons) override;

protected:
	QVMeterKnobInside(const QVMeterKnobInside& other) = default;

private:
	void link(QVMeterKnob* outer);
	bool insideCircle(const CPoint& where) const;
};
