/*
 * Implements the horizontal range bar: pointer and wheel input move one of the ends, and drawImage
 * paints the range, the live marker and its voltage. The choice of end and the drag arithmetic
 * come from QVRangeEnds; this class supplies the horizontal fraction and wraps a drag in beginEdit
 * and endEdit. The mouse handlers and the wheel decline input while the control can't be seen.
 */
#include "toolkit/ranges/QVRangeControl.h"

#include "platform/gui/CDrawContext.h"

#include <cmath>
#include <cstdio>

using namespace VSTGUI;

QVRangeControl::QVRangeControl(const CRect& rect, IControlListener* listener, long tag, float scale,
                               CColor barColor, QVTipMan* tipMan, QV_Help_View*)
    : QVRangeEnds(rect, listener, tag, scale, tipMan, 5), barColor(barColor),
      shadowColor(alpha(kBlackCColor, 0.2))
{
	setTipTexts(nullptr, "VOLTAGE MIN", "VOLTAGE MAX", "volts");
	useFont("Arial", 12, &scaler);
}

void QVRangeControl::setPos(float v) { setDrawn(pos, v); }

void QVRangeControl::endsChanged()
{
	setDirty(true);
	clearCache();
}

float QVRangeControl::fraction(const CPoint& where) const
{
	const CRect r = getViewSize();
	return static_cast<float>((where.x - r.left) / r.getWidth());
}

CMouseEventResult QVRangeControl::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
	if (!canSee)
		return kMouseEventNotHandled;
	return QVRangeEnds::onMouseMoved(where, buttons);
}

CMouseEventResult QVRangeControl::onMouseDown(CPoint& where, const CButtonState&)
{
	if (!canSee)
		return kMouseEventNotHandled;
	// The edit opens before anything can move. hover has to come before grab, because grab
	// measures the offset to whichever end is hovered.
	beginEdit();
	const float f = fraction(where);
	hover(f);
	grab(f);
	return kMouseEventHandled;
}

CMouseEventResult QVRangeControl::onMouseUp(CPoint&, const CButtonState&)
{
	if (!canSee)
		return kMouseEventNotHandled;
	endEdit();
	dragging = false;
	return kMouseEventHandled;
}

CMouseEventResult QVRangeControl::onMouseExited(CPoint& where, const CButtonState& buttons)
{
	if (!canSee)
		return kMouseEventNotHandled;
	return QVRangeEnds::onMouseExited(where, buttons);
}

// One unit of delta is 1 / 2^bits of the range, so 1/128 at 7 bits. With neither end hovered the
// upper one moves, the same choice moveActive makes.
void QVRangeControl::stepActive(float delta)
{
	if (bits == 0)
		return;
	moveActive(static_cast<float>((overMin ? rangeMin : rangeMax) + delta / std::ldexp(1.0, bits)));
	invalid();
}

void QVRangeControl::increment(float delta) { stepActive(delta); }

void QVRangeControl::decrement(float delta) { stepActive(-delta); }

bool QVRangeControl::onWheel(const CPoint&, const CMouseWheelAxis&, const float& distance,
                             const CButtonState&)
{
	if (bits == 0 || !canSee || !enabled || dimmed)
		return false;
	const int64_t t = now();
	const int64_t ms = (t - lastWheelTime) / 1000000;
	// Quick wheel turns take larger steps: a gap of 15 ms gives 1 + 60 * 0.25 = 16 units, and from
	// 75 ms on it is one unit. A negative gap, from a clock that went back, also counts as one.
	const float factor = ms >= 0 && ms < 75 ? static_cast<float>(1 + (75 - ms) * 0.25) : 1.f;
	if (distance > 0)
		increment(factor);
	else
		decrement(factor);
	lastWheelTime = t;
	return true;
}

void QVRangeControl::drawImage(CDrawContext* context)
{
	const CRect view = getViewSize();
	const double s = scaler;
	CColor shadow = shadowColor;
	const CRect t = makeHoverButton(context, view, s, -1, shadow, 1, 0, false, false);
	// setMin and setMax store ends unclamped, so they may lie outside the bar. In that case the
	// range, the marker and the text are all left out.
	if (rangeMin < 0 || rangeMin > 1 || rangeMax < 0 || rangeMax > 1)
		return;
	const double w = t.getWidth();
	const CRect range(t.left + rangeMin * w, t.top, t.left + rangeMax * w, t.bottom);
	context->setFillColor(alpha(barColor, 0.6));
	context->drawRect(range, kDrawFilled);
	context->setLineWidth(s);
	if (overMin || overMax)
	{
		// Half a line width inwards keeps the whole stroke inside the range.
		const double x = overMin ? range.left + s / 2 : range.right - s / 2;
		context->setFrameColor(barColor);
		context->drawLine(CPoint(x, t.top), CPoint(x, t.bottom));
	}
	// setPos doesn't limit its argument, so pos is brought into 0..1 here, before the marker and
	// the text use it; 0.5 reads as 1.65V.
	pos = pos < 0 ? 0 : pos > 1 ? 1 : pos;
	const double x = t.left + pos * w;
	context->setFrameColor(CColor(255, 0, 0, 255));
	context->drawLine(CPoint(x, t.top), CPoint(x, t.bottom));
	setupFont();
	char text[32];
	std::snprintf(text, sizeof(text), "%.2fV", pos * 3.3);
	context->setFont(font);
	context->setFontColor(kWhiteCColor);
	context->drawString(text, getSmallerRect(view, 0.1, 1.0, 3), kCenterText, true);
}
