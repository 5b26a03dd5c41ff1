#pragma once
// The page bar's firmware button: an orange exclamation mark at its right
// edge while an update is available, and whether Shift and Ctrl were held
// at the last press (the editor then asks for the recovery form).

#include "toolkit/svgcontrols/QVSVG_Button.h"

class FirmwareIcon : public QVSVG_Button
{
public:
	using QVSVG_Button::QVSVG_Button;

	bool updateBadge = false;
	bool modifierClick = false;

	// The badge's two parts for a view rectangle: the bar and the dot.
	static CRect badgeBar(const CRect& view);
	static CRect badgeDot(const CRect& view);

	void drawSticker(CDrawContext* context) override;
	CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
};
