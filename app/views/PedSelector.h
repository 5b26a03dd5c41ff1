#pragma once
// The row of four pedal pictures from which the user picks what is plugged
// into the current jack: expression, sustain, hi-hat or footswitch (pedal
// kinds 0 to 3). The value is the kind / 127; a click reports it, also when
// it hit no picture (the editor then sends the pedal type again).

#include "app/views/DrawPedals.h"

#include "toolkit/views/QVControl.h"

#include "platform/gui/CButtonState.h"

class PedSelector : public QVControl, public DrawPedals
{
public:
	using QVExt::owner;

	// The editor makes it with tag 10 and sets `artwork` to its store.
	PedSelector(const CRect& rect, IControlListener* listener, long tag, float scale);

	static constexpr int kTiles = 4;

	// The tiles of kinds 0 to 3 as the last draw placed them.
	CRect hitBoxes[kTiles];
	int hoverIndex = -1;

	// The kind the value selects (more than 3 highlights none).
	int selected() const;
	// The underline colour of tile k; transparent when it has none.
	CColor highlightOf(int k) const;

	void drawImage(CDrawContext* context) override;
	CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
	CBaseObject* newCopy() const override { return new PedSelector(*this); }
};
