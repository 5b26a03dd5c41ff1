#pragma once
// An invisible scaled view that hands the mouse and wheel events on its area
// to a control (a sibling) or to a container (a sibling of its parent).

#include "toolkit/views/QVView.h"

class QVControl;
class QVContainer;

class QVMouseEventRouter : public QVView
{
public:
	QVMouseEventRouter(const CRect& rect, float scaler);

	QVControl* targetControl = nullptr;
	QVContainer* targetContainer = nullptr;

	// Neither clears the other; the container, when set, wins.
	void setTarget(QVControl* control) { targetControl = control; }
	void setTarget(QVContainer* container) { targetContainer = container; }

	VSTGUI::CMouseEventResult onMouseDown(CPoint& where, const VSTGUI::CButtonState& buttons) override;
	VSTGUI::CMouseEventResult onMouseUp(CPoint& where, const VSTGUI::CButtonState& buttons) override;
	VSTGUI::CMouseEventResult onMouseMoved(CPoint& where, const VSTGUI::CButtonState& buttons) override;
	VSTGUI::CMouseEventResult onMouseEntered(CPoint& where, const VSTGUI::CButtonState& buttons) override;
	VSTGUI::CMouseEventResult onMouseExited(CPoint& where, const VSTGUI::CButtonState& buttons) override;
	bool onWheel(const CPoint& where, const VSTGUI::CMouseWheelAxis& axis, const float& distance,
	             const VSTGUI::CButtonState& buttons) override;
	void drawImage(CDrawContext*) override {}

private:
	using Handler = VSTGUI::CMouseEventResult (VSTGUI::CView::*)(CPoint&, const VSTGUI::CButtonState&);
	VSTGUI::CMouseEventResult route(Handler handler, CPoint& where, const VSTGUI::CButtonState& buttons);
};
