#pragma once
// The small step button beside a number field: a left or right triangle, or
// a minus or plus sign. A click is an ordinary push reported to the owner,
// which steps its field; the wheel over the arrow goes to the field. Its
// shape is its shown picture, so a layout check sees a number run into it.

#include "toolkit/controls/QVButton.h"
#include "toolkit/views/ShownParts.h"

class QVControlArrow : public QVButton, public ShownParts
{
public:
	static constexpr int32_t kTagDown = fourCC("left");
	static constexpr int32_t kTagUp = fourCC("rght");

	// direction -1 (tag 'left') or 1 (tag 'rght'); style 0 triangle, 1 minus
	// or plus. The colour is both off and on colour; a push button without
	// tooltip.
	QVControlArrow(const CRect& rect, IControlListener* listener, float scale, CColor colour, int direction,
	               int style);

	// The number field the arrow steps (not owned); none until set.
	VSTGUI::CView* numberField = nullptr;
	int direction;
	int style;

	void setNumberField(VSTGUI::CView* field) { numberField = field; }

	void drawImage(CDrawContext* context) override;
	// Handed to the number field's own wheel handling; not handled without one.
	bool onWheel(const CPoint& where, const VSTGUI::CMouseWheelAxis& axis, const float& distance,
	             const CButtonState& buttons) override;

protected:
	CColor fillColour() const;
	void drawArrow(CDrawContext* context);
	void drawPlusMinus(CDrawContext* context);
};
