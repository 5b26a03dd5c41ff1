#pragma once
// The dark overlay over the window's panel while the unit learns a
// transpose: the keyboard-transpose drawing, centred at its own proportions.
// It takes every press over its area, so no control beneath reacts; a press
// reports to the listener, which has nothing to do for it.

#include "toolkit/views/QVControl.h"
#include "toolkit/views/QVLabel.h"

#include "platform/gui/CButtonState.h"
#include "platform/gui/CFontDesc.h"

class SVGPathView;

class Transpose : public QVControl, public QVLabel
{
public:
	using CButtonState = VSTGUI::CButtonState;
	using CMouseEventResult = VSTGUI::CMouseEventResult;

	Transpose(const CRect& rect, IControlListener* listener, long tag, float scale);
	Transpose(const Transpose&) = delete;

	// The editor's artwork store, not owned; without one only the dark
	// layer shows.
	SVGPathView* artwork = nullptr;
	// "Arial" at 10 x the scale, kept for the label mixin; no text is drawn.
	VSTGUI::SharedPointer<VSTGUI::CFontDesc> font;

	CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
	void afterResize() override { fitFont(); }
	void afterAttached() override { fitFont(); }
	void drawImage(CDrawContext* context) override;

	CBaseObject* newCopy() const override { return nullptr; }

private:
	void fitFont();
};
