#pragma once
// Glass sheets that lie over a display area and draw a faint white sheen.
// QVLCD also passes every mouse event on to the view under it, so that
// view stays usable; it holds a reference on that view and forwards only
// while the view is still in a window.

#include "toolkit/views/QVView.h"

#include "platform/gui/CButtonState.h"

class QVLCD : public QVView
{
public:
	using CMouseEventResult = VSTGUI::CMouseEventResult;
	using CButtonState = VSTGUI::CButtonState;

	// A null target swallows every mouse event.
	QVLCD(const CRect& size, VSTGUI::CView* target);
	QVLCD(const QVLCD& other);
	~QVLCD() override;

	VSTGUI::CView* getTarget() const { return target.get(); }

	CBaseObject* newCopy() const override { return new QVLCD(*this); }
	CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
	void drawImage(CDrawContext* context) override;

private:
	// The target while it is attached to a window, else none.
	VSTGUI::CView* liveTarget() const;
	// Hands a mouse event to the live target; the LCD takes it either way.
	using MouseHandler = CMouseEventResult (VSTGUI::CView::*)(CPoint&, const CButtonState&);
	CMouseEventResult forward(MouseHandler handler, CPoint& where, const CButtonState& buttons);

	VSTGUI::SharedPointer<VSTGUI::CView> target;
};

class QVBasicLCD : public QVView
{
public:
	QVBasicLCD(const CRect& size, float scale);
	~QVBasicLCD() override;

	void drawImage(CDrawContext* context) override;
	CBaseObject* newCopy() const override { return new QVBasicLCD(*this); }
};
