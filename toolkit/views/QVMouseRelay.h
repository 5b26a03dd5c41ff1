#pragma once
// A scaled view that passes its mouse events on: down, up, moved, entered
// and exited all go through one relay step, which picks the view that gets
// them and what this view answers.

#include "toolkit/views/QVView.h"

class QVMouseRelay : public QVView
{
public:
	using QVView::QVView;

	CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;

protected:
	// One of CView's five mouse handlers, to run on the receiving view.
	using MouseHandler = CMouseEventResult (VSTGUI::CView::*)(CPoint&, const CButtonState&);
	virtual CMouseEventResult relay(MouseHandler handler, CPoint& where, const CButtonState& buttons) = 0;
};
