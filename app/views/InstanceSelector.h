#pragma once
// The button under an output column that picks which of the unit's three
// transformer instances the output addresses. Each click steps 1st, 2nd,
// 3rd and back to 1st; the listener reads `state`. The caption (the
// tooltip's off text) names the selected instance.

#include "toolkit/controls/QVButton.h"
#include "toolkit/views/QVFontExt.h"

class InstanceSelector : public QVButton, public QVFontExt
{
public:
	// The QVButton arguments; the caption starts at "1st Instance".
	InstanceSelector(const CRect& rect, IControlListener* listener, long tag, CBitmap* bitmap,
	                 const char* tipTitle, float scale, QVTipMan* tipMan, const char* onText,
	                 const char* offText);

	// 0, 1 or 2; another value (from a stored setting) draws no ordinal and
	// the next click makes it 0.
	int state = 0;

	// Sets the state and its caption.
	void setState(int newState);

	CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
	void drawImage(CDrawContext* context) override;

	// "1st Instance", "2nd Instance", "3rd Instance"; null for another state.
	static const char* caption(int state);

private:
	// Tooltip bookkeeping of entering and leaving; the hover flag stays.
	void tipCrossing(const CPoint& where);
};
