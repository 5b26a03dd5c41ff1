#pragma once
// The editor of a jack's response curve: how the pedal's travel (across)
// maps to its output level (up) as one cubic Bezier, with a start level at
// the left edge, an end level at the right edge and two control points,
// all draggable, and an on/off state. The unit applies the curve; this view
// draws and edits the five numbers and reports each edit to its listener
// with a code in its value (code / 127): 1 start level, 2 end level,
// 4 point B, 8 point A, 16 on/off.

#include "app/views/QVBezier.h"

#include "toolkit/ranges/QVNewSliderExt.h"
#include "toolkit/views/QVControl.h"
#include "toolkit/views/QVFlashTimer.h"
#include "toolkit/views/ShownParts.h"

#include "platform/gui/CButtonState.h"
#include "platform/gui/CFontDesc.h"
#include "platform/gui/CGraphicsPath.h"

#include <cstdint>

// Shown parts: the end and start labels (0, 1) and the plot (2).
class CubicCurve : public QVControl, public QVBezier, public ShownParts
{
public:
	using QVExt::owner;

	// The editor makes it with tag 'curv'.
	CubicCurve(const CRect& rect, IControlListener* listener, long tag, float scale);
	CubicCurve(const CubicCurve&) = delete;
	CubicCurve& operator=(const CubicCurve&) = delete;
	~CubicCurve() override;

	struct Point
	{
		float x, y;
	};

	// What the mouse is over or dragging.
	enum Target
	{
		kNothing = 0,
		kStartLevel = 1,
		kEndLevel = 2,
		kPointB = 4,
		kPointA = 8,
		kSwitched = 16, // a click on empty space switched the curve
		kStrip = 32,
	};

	// How the level labels are written: the value range (false) or percent.
	// One setting for every curve; a right click on a level toggles it.
	static bool usePercent;

	// The setters keep the stored value on a non-finite one; each redraws
	// only on a change.
	void setStartLevel(float v);
	void setEndLevel(float v);
	void setPointA(float x, float y);
	void setPointB(float x, float y);
	void setCurveOn(bool on);
	void setShowCurve(bool show);
	void setMin(float v) override;
	void setMax(float v) override;

	float getStartLevel() const { return startLevel; }
	float getEndLevel() const { return endLevel; }
	Point getPointA() const { return pointA; }
	Point getPointB() const { return pointB; }
	bool isCurveOn() const { return curveOn; }
	bool isShowCurve() const { return showCurve; }
	int getHoverTarget() const { return hoverTarget; }
	float getLabelMin() const { return labelMin; }
	float getLabelMax() const { return labelMax; }
	float flashLevel() const { return flash.level; }
	const CRect& getPlotRect() const { return plot; }
	const CRect& getHandleBoxA() const { return boxA; }
	const CRect& getHandleBoxB() const { return boxB; }
	const QVNewSliderExt& getStripSlider() const { return strip; }
	CColor backColour{255, 255, 255, 255};

	// The plot rect of the view rect v at scale s.
	static CRect plotRectOf(const CRect& v, float s);
	// The pixel row of level v in the plot rect.
	static double rowOf(const CRect& plot, double v);
	// Where the control points are drawn: in the band between the levels.
	CPoint pointOnScreen(const Point& p) const;
	// The plate of the end (or start) level's label in the view rect v.
	CRect labelRect(const CRect& v, bool end) const;
	// The text of a level label ("Max: 127", "Min: 50.0 %", ...).
	void labelText(bool end, char* out, int size) const;

	void afterAttached() override;
	void afterResize() override;
	void drawView(CDrawContext* context, CRect rect) override;
	// Draws the curve and its panels; shared with the trace view.
	void drawCubicCurve(CDrawContext* context, const CRect& rect);

	VSTGUI::CMessageResult notify(CBaseObject* sender, VSTGUI::IdStringPtr message) override;
	CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
	// The press taken away: the drag of a point, a level or the strip ends
	// where it stands, without a further report.
	CMouseEventResult onMouseCancel() override;
	CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
	CBaseObject* newCopy() const override { return nullptr; }

private:
	void report(int code);
	void startFlash();
	int hoverStep(const CPoint& where);
	void drag(const CPoint& where, const CButtonState& buttons);
	void dragLevel(int target, float v);
	// A level or control point as the unit reports it: kept with the code
	// it was sent as at lastCodes[code] (a point's y at the next), redrawn.
	void takeLevel(float& level, int code, float v);
	void takePoint(Point& point, int code, float x, float y);
	void anchor(const CPoint& where);
	void endEdit() override;
	void drawHandle(CDrawContext* context, const Point& p, const CPoint& from, bool isA, double highlight);
	void drawLabel(CDrawContext* context, const CRect& v, bool end);
	// One more line in the kept path, stroked with its fellows.
	void addLine(const CPoint& a, const CPoint& b);

	VSTGUI::SharedPointer<VSTGUI::CFontDesc> font;
	float fontBase;
	float labelMax = 127;
	float labelMin = 0;
	bool fineDrag = false;
	float startLevel = 0;
	float endLevel = 1;
	Point pointA{0.3f, 0.3f};
	Point pointB{0.7f, 0.7f};
	uint8_t lastCodes[6] = {};
	float dragStart[2] = {};
	CRect boxA, boxB, plot;
	int hoverTarget = kNothing;
	bool curveOn = false;
	bool showCurve = true;
	bool editOpen = false;
	QVNewSliderExt strip;
	CPoint dragStartPoint, pressPoint;
	QVFlashTimer flash;
	CColor panelColour;
	float onAlpha = 0.17f;
	float offAlpha = 0.1f;
	Point defaultA{0.3f, 0.3f};
	Point defaultB{0.7f, 0.7f};
	// Held across draws so that a redraw makes no new path object.
	VSTGUI::SharedPointer<VSTGUI::CGraphicsPath> path;
};
