#pragma once
// The dark overlay over the window's panel while the unit learns a
// transpose: the keyboard-transpose drawing, centred at its own proportions.
// It takes every press over its area, so no control beneath reacts; a press
// reports to the listener, which has nothing to do for it. Its font serves
// the label mixin only: no text is drawn.

#include "app/views/ArtworkOverlay.h"

class Transpose : public ArtworkOverlay
{
public:
	Transpose(const CRect& rect, IControlListener* listener, long tag, float scale);

	CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
	void drawImage(CDrawContext* context) override;
};
