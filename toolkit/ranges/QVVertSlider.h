#pragma once
// A vertical slider: a narrow column with optional ticks, a centre bar, an
// optional value text and a flat handle riding with the value. A drag moves
// the value relative to the press (one sixth as fast with Shift), a double
// click restores the default, a right click released in place toggles help.

#include "toolkit/views/QVControl.h"
#include "toolkit/views/QVFontExt.h"
#include "toolkit/views/QVTipExt.h"
#include "toolkit/views/QVVerticalDrag.h"

#include "platform/gui/CButtonState.h"

class QVTipMan;
class QV_Help_View;

class QVVertSlider : public QVControl, public QVTipExt, public QVFontExt
{
public:
	QVVertSlider(const CRect& rect, IControlListener* listener, long tag, float handleHeight, bool flag,
	             float value, QVTipMan* tipMan, const char* tipTitle, float scale, QV_Help_View* help);
	QVVertSlider(const QVVertSlider& other);

	using QVExt::owner;

	bool calibrating = false;
	bool dragging = false;
	bool flag;
	float handleHeight;
	QVVerticalDrag drag;
	bool gridOn = false;
	bool valueTextOn = false;
	bool barOn = true;
	bool backOn = true;
	CColor backColor{0, 0, 0, 255};
	CPoint pressPoint;

	void setDrawGrid(bool on);
	void setDrawValue(bool on);
	void setCalibrating(float v);
	void setDragging(bool on);
	void setBackColor(CColor colour);

	void drawGrid(CDrawContext* context, CRect r);
	void drawBar(CDrawContext* context, CRect r);
	void drawValue(CDrawContext* context, CRect r);
	void drawHandle(CDrawContext* context, CRect r);

	CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
	// The press taken away: the drag ends where it stands, without a
	// further value.
	CMouseEventResult onMouseCancel() override;
	CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
	VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;
	CBaseObject* newCopy() const override { return new QVVertSlider(*this); }

	void setupFont() override { QVFontExt::setupFont(); }
	void drawImage(CDrawContext* context) override;

private:
	float tipValue() const { return displayMin + (displayMax - displayMin) * value; }
};
