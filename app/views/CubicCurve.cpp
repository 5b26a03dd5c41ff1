/*
 * Draws a level curve between two end levels and turns mouse input into edits of it. Levels and
 * control points are kept as fractions and become pixels through plot, so drawing, hovering and
 * dragging each refresh plot first. Drawing also leaves behind the handle boxes that hoverStep
 * tests the mouse against. A press picks a target, anchor keeps its starting value, drag works
 * from that anchor, and the release closes the edit. Edits reach the listener through report,
 * while the setters store values without reporting them.
 */
#include "app/views/CubicCurve.h"

#include "toolkit/ranges/RangeHelp.h"

#include "core/state/HostWindowHooks.h"

#include "platform/gui/CDrawContext.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

using namespace VSTGUI;

bool CubicCurve::usePercent = false;

namespace {

const CColor kCurveColour(255, 184, 42, 255);
constexpr double kPi = 3.1415927;

// Limited to 0..1; NaN reads as 0.
float unit(float v) { return v >= 0.f ? std::min(v, 1.f) : 0.f; }

// Rounds to the nearest 7-bit code: 0.5 gives 63.5 + 0.5 = 64. Pass only 0..1, as a larger or
// negative product may not fit the byte.
uint8_t code7(float v) { return static_cast<uint8_t>(v * 127 + 0.5f); }
uint8_t code8(float v) { return static_cast<uint8_t>(v * 255 + 0.5f); }

// The right and bottom edges are outside, so an empty box, such as a handle box before its first
// draw, contains no point.
bool inBox(const CRect& r, const CPoint& p)
{
	return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

} // namespace

CubicCurve::CubicCurve(const CRect& rect, IControlListener* listener, long tag, float scale)
    : QVControl(rect, listener, tag, scale), fontBase(9 * scale), panelColour(alpha(kWhiteCColor, 0.1))
{
	// Slots 0 and 1 hold the start and end level, 2 and 3 point A, 4 and 5 point B. dragLevel
	// compares against the first two to hold back repeated reports.
	lastCodes[0] = code7(startLevel);
	lastCodes[1] = code7(endLevel);
	lastCodes[2] = code8(pointA.x);
	lastCodes[3] = code8(pointA.y);
	lastCodes[4] = code8(pointB.x);
	lastCodes[5] = code8(pointB.y);
	strip.owner = this;
	strip.orientation = 0;
	strip.travelStart = 0.05f;
	strip.travelEnd = 0.95f;
	strip.value = strip.lastValue = strip.defaultValue = 0.5f;
	strip.minValue = 0;
	strip.maxValue = 1;
	strip.inverted = false;
	flash.owner = this;
	flash.mode = 1;
	flash.tickPeriod = 10;
	flash.steps = 7;
	flash.rise = 0.1f;
	flash.fall = 0.1f;
	flash.holdTime = 250;
}

CubicCurve::~CubicCurve() = default;

// owned takes over the reference that new created, so the shared pointer frees the font without a
// further release.
void CubicCurve::afterAttached() { font = owned(new CFontDesc("Arial", fontBase * scale, 0)); }

void CubicCurve::afterResize()
{
	// The font exists only once the view has been attached; a resize can come earlier.
	if (font)
		font->setSize(fontBase * scale);
}

// --- Setters -------------------------------------------------------------

void CubicCurve::takeLevel(float& level, int code, float v)
{
	if (!std::isfinite(v))
		return;
	// The level is kept as given, while its code is limited to 0..1 because code7 needs that
	// range.
	level = v;
	lastCodes[code] = code7(unit(v));
	setDirty(true);
}

void CubicCurve::takePoint(Point& point, int code, float x, float y)
{
	if (!std::isfinite(x) || !std::isfinite(y))
		return;
	// Both coordinates are taken or neither: one non-finite value leaves the whole point as it
	// was.
	point = {x, y};
	lastCodes[code] = code8(unit(x));
	lastCodes[code + 1] = code8(unit(y));
	setDirty(true);
}

void CubicCurve::setStartLevel(float v) { takeLevel(startLevel, 0, v); }

void CubicCurve::setEndLevel(float v) { takeLevel(endLevel, 1, v); }

void CubicCurve::setPointA(float x, float y) { takePoint(pointA, 2, x, y); }

void CubicCurve::setPointB(float x, float y) { takePoint(pointB, 4, x, y); }

void CubicCurve::setCurveOn(bool on)
{
	if (on == curveOn)
		return;
	// Only a real change gets here, and it also enables the view. No flash starts, as that belongs
	// to a click in onMouseDown.
	curveOn = on;
	setEnabled(true);
	setDirty(true);
}

void CubicCurve::setShowCurve(bool show)
{
	if (show == showCurve)
		return;
	showCurve = show;
	setDirty(true);
}

void CubicCurve::setMin(float v)
{
	// NaN compares unequal to everything, so the finite test is what keeps it out of the label
	// range.
	if (v == labelMin || !std::isfinite(v))
		return;
	labelMin = v;
	setDirty(true);
}

void CubicCurve::setMax(float v)
{
	if (v == labelMax || !std::isfinite(v))
		return;
	labelMax = v;
	setDirty(true);
}

// --- Geometry ------------------------------------------------------------

CRect CubicCurve::plotRectOf(const CRect& v, float s)
{
	// 7 * s is the handle radius used in drawHandle, so the margin is 2.2 radii cut to a whole
	// number: 15.4 becomes 15 at scale 1.
	const int m = static_cast<int>(7 * s * 2.2);
	return getSmallerRect(v, m, m);
}

// Rows grow downwards, so level 0 is the bottom edge and 1 the top. With bottom 200 and height
// 100, level 0.25 lies at row 175.
double CubicCurve::rowOf(const CRect& p, double v) { return p.bottom - v * p.getHeight(); }

// y is a fraction of the band between the levels, not of the plot: with levels 0.2 and 0.8, a y of
// 0.5 lands at level 0.5. Moving a level therefore carries both points along, and equal levels put
// them on one row.
CPoint CubicCurve::pointOnScreen(const Point& p) const
{
	const double r0 = rowOf(plot, startLevel);
	const double r3 = rowOf(plot, endLevel);
	return CPoint(plot.left + p.x * plot.getWidth(), r0 - p.y * (r0 - r3));
}

void CubicCurve::labelText(bool end, char* out, int size) const
{
	const char* name = end ? "Max" : "Min";
	const float level = end ? endLevel : startLevel;
	if (!usePercent)
	{
		// Adding 0.5 before the cut rounds positive values: the range 0 to 127 at level 0.5 gives
		// 63.5 + 0.5 = 64. The clamp below keeps the conversion to int within its range.
		const double value = std::trunc((labelMax - labelMin) * level + labelMin + 0.5);
		std::snprintf(out, size, "%s: %d", name, static_cast<int>(std::clamp(value, -1e9, 1e9)));
		return;
	}
	const double percent = level * 100.0;
	char number[24];
	std::snprintf(number, sizeof(number), "%.1f", percent);
	// Comparing the formatted text also catches levels that merely round to 100.0, such as 0.9999.
	// Only the end label drops the decimal.
	if (end && std::strcmp(number, "100.0") == 0)
		std::snprintf(number, sizeof(number), "100");
	std::snprintf(out, size, "%s: %s %%", name, number);
}

// --- Drawing -------------------------------------------------------------

void CubicCurve::drawView(CDrawContext* context, CRect rect) { drawCubicCurve(context, rect); }

// Expects path to exist already; drawCubicCurve creates it before its first use.
void CubicCurve::addLine(const CPoint& a, const CPoint& b)
{
	path->beginSubpath(a);
	path->addLine(b);
}

// Draws the circle of one control point and the stem to its end of the curve, and keeps the
// circle's box for hit tests. The caller passes p0 for point A and p3 for point B.
void CubicCurve::drawHandle(CDrawContext* context, const Point& p, const CPoint& from, bool isA,
                            double highlight)
{
	const double u = 7 * getScaler();
	const CPoint c = pointOnScreen(p);
	const CRect box(c.x - u, c.y - u, c.x + u, c.y + u);
	(isA ? boxA : boxB) = box;
	path->clear();
	path->addEllipse(box);
	if (isPointInsideEllipse(box, from) > 1)
	{
		double a;
		// With y at 0, point A shares the row of the curve's start and the quotient would divide
		// by zero, so the angle is fixed at 180, towards the left. Point B has the same case at y
		// 1, with its curve end to the right.
		if (isA)
			a = p.y == 0 ? 180 : 90 - std::atan((from.x - c.x) / (from.y - c.y)) * 180 / kPi;
		else
			a = p.y == 1 ? 0 : -std::atan((from.x - c.x) / (from.y - c.y)) * 180 / kPi - 90;
		const CPoint end = getPointOnCircle(box, a, true, false);
		// A stem without a finite end point is left out, and the circle is still drawn.
		if (std::isfinite(end.x) && std::isfinite(end.y))
		{
			path->beginSubpath(from);
			path->addLine(end);
		}
	}
	context->setFrameColor(alpha(kWhiteCColor, highlight));
	context->drawGraphicsPath(path, CDrawContext::kPathStroked);
}

// Works from v rather than from plot, because the trace view asks for the plates before
// drawCubicCurve has refreshed plot.
CRect CubicCurve::labelRect(const CRect& v, bool end) const
{
	const CRect p = plotRectOf(v, getScaler());
	const CPoint centre(p.left + (end ? 0.7 : 0.3) * p.getWidth(), rowOf(p, end ? endLevel : startLevel));
	return setCenterOnPoint(CRect(0, 0, 0.4 * v.getWidth(), 0.08 * v.getHeight()), centre);
}

void CubicCurve::drawLabel(CDrawContext* context, const CRect& v, bool end)
{
	const float s = getScaler();
	const double row = rowOf(plot, end ? endLevel : startLevel);
	const CRect label = labelRect(v, end);
	const bool hovered = hoverTarget == (end ? kEndLevel : kStartLevel);

	// Guide lines from the curve's end to the label and on to the far edge.
	const double t = (hovered ? 0.2 : 0.5) + (enabled ? 0 : 0.3);
	path->clear();
	// At level 1, or 0 for the start, the line would run along the plot's edge, so none is added.
	if (end && endLevel < 1)
	{
		addLine(CPoint(plot.right, row), CPoint(label.right, row));
		addLine(CPoint(label.left, row), CPoint(plot.left, row));
	}
	if (!end && startLevel > 0)
	{
		addLine(CPoint(plot.left, row), CPoint(label.left, row));
		addLine(CPoint(label.right, row), CPoint(plot.right, row));
	}
	if (!path->isEmpty())
	{
		context->setFrameColor(cb(kGreyCColor, kBlackCColor, std::clamp(t, 0.0, 1.0)));
		context->setLineWidth(s);
		context->drawGraphicsPath(path, CDrawContext::kPathStroked);
	}

	// Adds up to 0.2 when off, 0.4 when on and 0.8 when on and hovered.
	const double a = 0.2 + (curveOn ? 0.2 : 0) + (hovered ? 0.4 : 0);
	path->clear();
	path->addRoundRect(label, s);
	context->setFillColor(alpha(kWhiteCColor, a));
	context->drawGraphicsPath(path, CDrawContext::kPathFilled);
	context->setFrameColor(alpha(kBlackCColor, a));
	context->drawGraphicsPath(path, CDrawContext::kPathStroked);

	char text[40];
	labelText(end, text, sizeof(text));
	context->setFont(font, 9 * s);
	context->setFontColor(kBlackCColor);
	context->drawString(text, label, kCenterText, true);
	setTextPart(end ? 0 : 1, label, text);
}

void CubicCurve::drawCubicCurve(CDrawContext* context, const CRect& v)
{
	const float s = getScaler();
	// A click only arms the flash; it is started here, at the next draw.
	flash.startIfArmed(this);
	if (!path)
		path = owned(new CGraphicsPath());
	context->setLineWidth(s);
	context->setFillColor(backColour);
	context->drawRect(v, kDrawFilled);
	path->clear();
	path->addRoundRect(v, 3.8 * s);
	context->setFillColor(panelColour);
	context->drawGraphicsPath(path, CDrawContext::kPathFilled);

	// Must come before anything below that places levels or points, since pointOnScreen and
	// drawLabel read this member.
	plot = plotRectOf(v, s);
	context->setDrawMode(kAntiAliasing | kNonIntegralMode);
	// Cleared before the early return for a hidden curve, so that parts from an earlier draw do
	// not linger.
	for (size_t part : {0, 1, 2})
		clearPart(part);

	// The "on"/"off" caption shows while the switch flashes.
	if (font && flash.level > 0.1f)
	{
		CRect caption = getSmallerRect(v, 0.1, 0.1, 0);
		caption.offset(caption.getWidth() / 2, 0.3 * caption.getHeight());
		context->setFont(font);
		context->setFontColor(curveOn ? alpha(kWhiteCColor, 0.8 * flash.level)
		                              : alpha(kGreyCColor, 0.8 * flash.level));
		context->drawString(curveOn ? "on" : "off", caption, kCenterText, true);
	}

	const int n = static_cast<int>(scale);
	const bool lit = flash.direction > 0 && flash.level > 0;
	// While lit, the panel fades from the other state's shade to the new one: switching on runs
	// from 0.1 to 0.17, switching off from 0.17 to 0.1. With the default alphas a full flash thus
	// ends at the steady shade without a jump.
	const double panelAlpha =
	    curveOn ? (lit ? 0.1 + 0.07 * flash.level : onAlpha) : (lit ? 0.17 - 0.07 * flash.level : offAlpha);
	path->clear();
	path->addRoundRect(getBiggerRect(plot, n, n), 2 * s);
	context->setFillColor(alpha(kWhiteCColor, panelAlpha));
	context->drawGraphicsPath(path, CDrawContext::kPathFilled);
	if (!showCurve)
		return;
	setPicturePart(2, plot);

	// Grid and handles are left out during a resize; the handle boxes keep their last drawn place
	// until then.
	if (!resizing)
	{
		path->clear();
		for (int i = 1; i <= 3; ++i)
		{
			const double y = plot.top + plot.getHeight() * i / 4;
			const double x = plot.left + plot.getWidth() * i / 4;
			addLine(CPoint(plot.left, y), CPoint(plot.right, y));
			addLine(CPoint(x, plot.top), CPoint(x, plot.bottom));
		}
		context->setFrameColor(alpha(kBlackCColor, 0.2));
		context->drawGraphicsPath(path, CDrawContext::kPathStroked);
	}

	const bool onAndLit = curveOn && enabled && !dimmed;
	const CPoint p0(plot.left, rowOf(plot, startLevel));
	const CPoint p3(plot.right, rowOf(plot, endLevel));
	path->clear();
	path->beginSubpath(p0);
	path->addBezierCurve(pointOnScreen(pointA), pointOnScreen(pointB), p3);
	context->setFrameColor(alpha(kCurveColour, 0.4 + (onAndLit ? 0.6 : 0)));
	context->drawGraphicsPath(path, CDrawContext::kPathStroked);

	if (!resizing)
	{
		const double base = 0.05 + (onAndLit ? 0.05 : 0) + (mouseOver ? 0.05 : 0);
		drawHandle(context, pointA, p0, true, base + (hoverTarget == kPointA ? 0.4 : 0));
		drawHandle(context, pointB, p3, false, base + (hoverTarget == kPointB ? 0.5 : 0));
	}
	// The labels come last so that their plates lie over the curve and the handles.
	drawLabel(context, v, true);
	drawLabel(context, v, false);
}

// --- Mouse ---------------------------------------------------------------

void CubicCurve::report(int code)
{
	// The value must be set before valueChanged, as the listener reads the code from it. Point A,
	// code 8, is sent as 8 / 127.
	setValue(code / 127.f);
	valueChanged();
	setDirty(true);
}

void CubicCurve::startFlash() { flash.arm(); }

CMessageResult CubicCurve::notify(CBaseObject* sender, IdStringPtr message)
{
	if (flash.timer && sender == flash.timer)
		return flash.notify(sender, message);
	return QVControl::notify(sender, message);
}

// Finds what lies under the mouse; the first match wins. Handles come before levels, so a point on
// a level line can still be grabbed, and the start level comes before the end level: with levels
// 0.5 and 0.55, a mouse at 0.56 picks the start.
int CubicCurve::hoverStep(const CPoint& where)
{
	const CRect v = getViewSize();
	plot = plotRectOf(v, getScaler());
	const double y = 1 - (where.y - plot.top) / plot.getHeight();
	CRect stripBox = getSmallerRect(v, 0.05, 0.9, 5);
	int target = kNothing;
	if (inBox(boxA, where))
		target = kPointA;
	else if (inBox(boxB, where))
		target = kPointB;
	else if (std::fabs(y - startLevel) < 0.1)
		target = kStartLevel;
	else if (std::fabs(y - endLevel) < 0.1)
		target = kEndLevel;
	else if (inBox(stripBox, where))
		target = kStrip;
	if (target != hoverTarget)
	{
		hoverTarget = target;
		setDirty(true);
	}
	cacheStale = true;
	return target;
}

// Keeps the mouse position and the target's present value as the origin of a drag. hoverTarget
// must be set first; a level uses only the first slot.
void CubicCurve::anchor(const CPoint& where)
{
	dragStartPoint = where;
	if (hoverTarget == kPointA || hoverTarget == kPointB)
	{
		const Point& p = hoverTarget == kPointA ? pointA : pointB;
		dragStart[0] = p.x;
		dragStart[1] = p.y;
	}
	else
		dragStart[0] = hoverTarget == kStartLevel ? startLevel : endLevel;
}

void CubicCurve::endEdit()
{
	if (!editOpen)
		return;
	// Cleared before the call, so a nested endEdit cannot send a second end.
	editOpen = false;
	sendEndEdit();
}

CMouseEventResult CubicCurve::onMouseDown(CPoint& where, const CButtonState& buttons)
{
	if (!enabled)
		return kMouseEventHandled;
	pressPoint = where;
	const int target = hoverStep(where);
	const bool left = buttons.isLeftButton();
	// While the curve is off, a left press anywhere switches it on and edits nothing. While on,
	// only a press on empty space switches it off.
	if (left && (!curveOn || target == kNothing))
	{
		curveOn = !curveOn;
		if (target == kNothing)
			hoverTarget = kSwitched;
		report(kSwitched);
		startFlash();
		return kMouseEventHandled;
	}
	if (target == kStrip && (curveOn || buttons.isRightButton()))
		return strip.onMouseDownSlider(where, buttons);

	editOpen = true;
	sendBeginEdit();
	if (buttons.isDoubleClick())
	{
		// Closing the edit at once makes later moves hover instead of dragging the item away from
		// its default.
		endEdit();
		switch (target)
		{
		case kPointA:
			pointA = defaultA;
			report(kPointA);
			break;
		case kPointB:
			pointB = defaultB;
			report(kPointB);
			break;
		case kEndLevel:
			endLevel = 1;
			// Keeps the stored code in step with the level, so a drag that stays at the top sends
			// no repeat.
			lastCodes[1] = 127;
			report(kEndLevel);
			break;
		case kStartLevel:
			startLevel = 0;
			lastCodes[0] = 0;
			report(kStartLevel);
			break;
		default:
			break;
		}
		return kMouseEventHandled;
	}
	fineDrag = (buttons.getModifierState() & kShift) != 0;
	anchor(where);
	return kMouseEventHandled;
}

// Limits a level, snaps it to the middle and stores it. Each move redraws, but a report goes out
// only when the 7-bit code changes: from 0.300 to 0.302 the code stays 38, while 0.31 gives 39.
void CubicCurve::dragLevel(int target, float v)
{
	uint8_t code;
	if (v > 1)
	{
		v = 1;
		code = 127;
	}
	else if (v < 0)
	{
		v = 0;
		code = 0;
	}
	else if (v > 0.49f && v < 0.51f)
	{
		v = 0.5f;
		code = 64;
	}
	else
		code = code7(v);
	uint8_t& last = lastCodes[target == kStartLevel ? 0 : 1];
	(target == kStartLevel ? startLevel : endLevel) = v;
	setDirty(true);
	if (code == last)
		return;
	last = code;
	report(target);
}

void CubicCurve::drag(const CPoint& where, const CButtonState& buttons)
{
	plot = plotRectOf(getViewSize(), getScaler());
	const bool shift = (buttons.getModifierState() & kShift) != 0;
	if (shift != fineDrag)
	{
		// A change of speed continues from where the item is.
		fineDrag = shift;
		anchor(where);
		return;
	}
	// Holding shift makes the item move a fifth as far: 50 pixels across a plot 200 wide give
	// 0.25, or 0.05 with shift.
	const double slow = fineDrag ? 5 : 1;
	const float dx = static_cast<float>((where.x - dragStartPoint.x) / plot.getWidth() / slow);
	const float dy = static_cast<float>((dragStartPoint.y - where.y) / plot.getHeight() / slow);
	// A plot without width or height makes these divisions non-finite, and the move is dropped.
	if (!std::isfinite(dx) || !std::isfinite(dy))
		return;
	switch (hoverTarget)
	{
	case kPointA:
	case kPointB:
	{
		Point& p = hoverTarget == kPointA ? pointA : pointB;
		p.x = unit(dragStart[0] + dx);
		// Equal levels leave no band to move in: only x follows the mouse.
		const float band = endLevel - startLevel;
		if (band != 0)
		{
			// Dividing by the band undoes the scaling of pointOnScreen, so the handle stays under
			// the mouse. With a band of 0.5, a move of 0.1 of the plot changes y by 0.2; a
			// negative band, with the end below the start, flips the sign as needed.
			const float y = dragStart[1] + dy / band;
			if (std::isfinite(y))
				p.y = unit(y);
		}
		report(hoverTarget);
		break;
	}
	case kStartLevel:
	case kEndLevel:
		dragLevel(hoverTarget, dragStart[0] + dy);
		break;
	default:
		break;
	}
}

CMouseEventResult CubicCurve::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
	if (!canSee)
		return kMouseEventNotImplemented;
	if (!enabled)
		return kMouseEventHandled;
	if (hoverTarget == kStrip && strip.owner->QVViewExt::editing)
		return strip.onMouseMovedSlider(where, buttons);
	if (editOpen)
		drag(where, buttons);
	else
		hoverStep(where);
	return kMouseEventHandled;
}

CMouseEventResult CubicCurve::onMouseUp(CPoint& where, const CButtonState& buttons)
{
	if (!enabled)
		return kMouseEventHandled;
	if (hoverTarget == kStrip && QVViewExt::editing)
		return strip.onMouseUpSlider(where, buttons);
	// Only a right click released exactly where it was pressed counts; after any movement it
	// toggles nothing.
	if (buttons.isRightButton() && where == pressPoint)
	{
		if ((hoverTarget == kStartLevel || hoverTarget == kEndLevel) && curveOn)
		{
			usePercent = !usePercent;
			setDirty(true);
		}
		else
			toggleHelpOf(*this, where);
	}
	endEdit();
	hoverTarget = kNothing;
	setDirty(true);
	return kMouseEventHandled;
}

CMouseEventResult CubicCurve::onMouseCancel()
{
	// Both kinds of drag are ended here, since either may be open; endEdit does nothing without an
	// open edit.
	strip.cancelSliderDrag();
	endEdit();
	hoverTarget = kNothing;
	setDirty(true);
	return kMouseEventHandled;
}

CMouseEventResult CubicCurve::onMouseEntered(CPoint&, const CButtonState&)
{
	if (enabled)
		mouseOver = true;
	setDirty(true);
	return kMouseEventHandled;
}

CMouseEventResult CubicCurve::onMouseExited(CPoint&, const CButtonState&)
{
	hoverTarget = kNothing;
	// Cleared even when disabled, so a view disabled under the mouse does not keep its highlight.
	mouseOver = false;
	setDirty(true);
	return kMouseEventHandled;
}
