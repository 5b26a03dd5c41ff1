#pragma once
// Glass sheets that lie over a display area and draw a faint white sheen.
// QVLCD also passes every mouse event on to the view under it, so that
// view stays usable; it holds a reference on that view and forwards only
// while the view is still in a window.

#include "toolkit/views/QVMouseRelay.h"

class QVLCD : public QVMouseRelay
{
public:
	// A null target swallows every mouse event.
	QVLCD(const CRect& size, VSTGUI::CView* target);
	QVLCD(const QVLCD& other);
	~QVLCD() override;

	VSTGUI::CView* getTarget() const { return target.get(); }

	CBaseObject* newCopy() const override { return new QVLCD(*this); }
	void drawImage(CDrawContext* context) override;

private:
	// The target while it is attached to a window, else none.
	VSTGUI::CView* liveTarget() const;
	// Hands a mouse event to the live target; the LCD takes it either way.
	CMouseEventResult relay(MouseHandler handler, CPoint& where, const CButtonState& buttons) override;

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
