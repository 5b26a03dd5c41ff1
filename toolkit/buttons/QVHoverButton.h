#pragma once
// A picture button: its bitmap centred in the view and, under the mouse, an
// orange rounded outline. A press sets the value to 1 and reports; the
// button never sets it back. Without a bitmap only the outline is drawn.

#include "toolkit/views/QVControl.h"

#include "platform/gui/CBitmap.h"
#include "platform/gui/CButtonState.h"

class QVHoverButton : public QVControl
{
public:
	// Holds a reference on the bitmap; null draws no picture.
	QVHoverButton(const CRect& size, IControlListener* listener, long tag, VSTGUI::CBitmap* bitmap,
	              float scale);
	~QVHoverButton() override;

	CColor highlightColor = CColor::fromRGBA(0xFF6600FF);
	int diameter = 10;

	void setMouseOver(bool flag);
	// Stored only.
	void setDiameter(int value) { diameter = value; }

	CBaseObject* newCopy() const override;
	VSTGUI::CMouseEventResult onMouseDown(CPoint& where, const VSTGUI::CButtonState& buttons) override;
	VSTGUI::CMouseEventResult onMouseEntered(CPoint& where, const VSTGUI::CButtonState& buttons) override;
	VSTGUI::CMouseEventResult onMouseExited(CPoint& where, const VSTGUI::CButtonState& buttons) override;
	void drawImage(CDrawContext* context) override;

	// Where the bitmap goes: centred, the offsets rounded half up.
	static CRect bitmapPlace(const CRect& view, double bitmapWidth, double bitmapHeight);

private:
	void makeHighlight();

	VSTGUI::SharedPointer<VSTGUI::CBitmap> highlight;
	VSTGUI::SharedPointer<VSTGUI::CBitmap> face;
};
