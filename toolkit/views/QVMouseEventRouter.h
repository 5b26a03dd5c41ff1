#pragma once
// An invisible scaled view that hands the mouse and wheel events on its area
// to a control (a sibling) or to a container (a sibling of its parent).

#include "toolkit/views/QVMouseRelay.h"

class QVControl;
class QVContainer;

class QVMouseEventRouter : public QVMouseRelay
{
public:
	QVMouseEventRouter(const CRect& rect, float scaler);

	QVControl* targetControl = nullptr;
	QVContainer* targetContainer = nullptr;

	// Neither clears the other; the container, when set, wins.
	void setTarget(QVControl* control) { targetControl = control; }
	void setTarget(QVContainer* container) { targetContainer = container; }

	bool onWheel(const CPoint& where, const VSTGUI::CMouseWheelAxis& axis, const float& distance,
	             const VSTGUI::CButtonState& buttons) override;
	void drawImage(CDrawContext*) override {}

private:
	CMouseEventResult relay(MouseHandler handler, CPoint& where, const CButtonState& buttons) override;
};
