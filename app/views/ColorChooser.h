#pragma once
// The colour picker of the recovery flow: closed it shows the chosen colour
// with six small swatches on it; the mouse over it opens six large swatches,
// and a click picks one, reports it and closes the picker, which then stays
// closed until the mouse has left it.

#include "app/views/OXColors.h"
#include "toolkit/views/QVControl.h"

#include "platform/gui/CButtonState.h"

class ColorChooser : public QVControl, public OXColors
{
public:
	// The firmware page makes it with tag 'CC'.
	ColorChooser(const CRect& rect, IControlListener* listener, long tag, float scale);
	ColorChooser(const ColorChooser&) = delete;
	ColorChooser& operator=(const ColorChooser&) = delete;

	int selectedColour = -1; // 0 to 5; -1 none
	CRect swatches[kHousingColours];
	bool swatchHover[kHousingColours] = {};
	bool picked = false;
	bool blocked = false;

	// Open while the mouse is over it (the hover flag).
	bool isOpen() const { return mouseOver; }

	void drawImage(CDrawContext* context) override;
	CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;

	CBaseObject* newCopy() const override { return nullptr; }
};
