#pragma once
// The black box over the main page with the product drawing, the
// application's version and the credits. A release on the box reports to the
// listener (the editor hands the box to the tick for removal); a press that
// is released outside the box closes nothing.

#include "app/views/ArtworkOverlay.h"

class AboutBox : public ArtworkOverlay
{
public:
	AboutBox(const CRect& rect, IControlListener* listener, long tag, float scale);

	CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
	void drawImage(CDrawContext* context) override;
};
