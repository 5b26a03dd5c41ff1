#pragma once
// The black box over the main page with the product drawing, the
// application's version and the credits. A release on the box reports to the
// listener (the editor hands the box to the tick for removal); a press that
// is released outside the box closes nothing.

#include "toolkit/views/QVControl.h"
#include "toolkit/views/QVLabel.h"

#include "platform/gui/CButtonState.h"
#include "platform/gui/CFontDesc.h"

class SVGPathView;

class AboutBox : public QVControl, public QVLabel
{
public:
	using CButtonState = VSTGUI::CButtonState;
	using CMouseEventResult = VSTGUI::CMouseEventResult;

	AboutBox(const CRect& rect, IControlListener* listener, long tag, float scale);
	AboutBox(const AboutBox&) = delete;

	// The editor's artwork store, not owned; without one only the texts show.
	SVGPathView* artwork = nullptr;
	// "Arial" at 10 x the current scale.
	VSTGUI::SharedPointer<VSTGUI::CFontDesc> font;

	CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
	void afterResize() override { fitFont(); }
	void afterAttached() override { fitFont(); }
	void drawImage(CDrawContext* context) override;

	CBaseObject* newCopy() const override { return nullptr; }

private:
	void fitFont();
};
