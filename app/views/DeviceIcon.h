#pragma once
// One unit of the unit chooser: the unit's model drawing tinted in its
// housing colour, with a red underline when it is the current unit and a
// fainter one under the mouse. A click reports to the chooser.

#include "toolkit/views/QVControl.h"

#include "platform/gui/CButtonState.h"

class SVGPathView;

class DeviceIcon : public QVControl
{
public:
	// Tags 'OXD' to 'OXG' for units 0 to 3.
	DeviceIcon(const CRect& rect, IControlListener* listener, long tag, float scale, SVGPathView* artwork);
	DeviceIcon(const DeviceIcon&) = delete;
	DeviceIcon& operator=(const DeviceIcon&) = delete;

	SVGPathView* artwork = nullptr;
	int unitByte = 0; // header byte 2: model in the low nibble, colour in the high
	bool hover = false;
	bool selected = false;

	// The tint of a colour index; the icons' own table, brighter than the
	// housing colours of the unit picture.
	static CColor tintOf(int colour);

	void drawImage(CDrawContext* context) override { drawDevice(context); }
	void drawDevice(CDrawContext* context);

	CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;

	CBaseObject* newCopy() const override { return nullptr; }
};
