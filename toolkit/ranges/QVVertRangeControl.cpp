/*
 * Implements the vertical range and the container that lays it over a level meter. The range
 * measures fractions up from the bottom and leaves hover, drag and notification to QVRangeEnds.
 * The container creates its children in addChildren, hands its listener and tag to the range, and
 * passes visibility on to all three.
 */
#include "toolkit/ranges/QVVertRangeControl.h"

#include "toolkit/ranges/QVMeters.h"
#include "toolkit/views/QVPanels.h"

#include "platform/gui/CDrawContext.h"

using namespace VSTGUI;

QVVertRangeControl::QVVertRangeControl(const CRect& rect, IControlListener* listener, long tag, float scale,
                                       CColor colour, QVTipMan* tipMan, const char* onText,
                                       const char* offText, const char* unit)
    : QVRangeEnds(rect, listener, tag, scale, tipMan, 1), minBarColor(colour), maxBarColor(colour),
      minLineColor(colour), lineColor(colour)
{
	setTipTexts(nullptr, onText, offText, unit);
}

void QVVertRangeControl::setMaxBarColor(CColor colour) { setDrawn(maxBarColor, colour); }

float QVVertRangeControl::fraction(const CPoint& where) const
{
	const CRect r = getViewSize();
	// Pixel rows grow downwards, so the fraction is turned over: 50 pixels below the top of a 200
	// pixel view is 0.75.
	return 1 - static_cast<float>((where.y - r.top) / r.getHeight());
}

CMouseEventResult QVVertRangeControl::onMouseDown(CPoint& where, const CButtonState&)
{
	// No end is chosen here: the drag takes the one that an earlier move hovered. If neither is
	// hovered, the following moves change nothing.
	grab(fraction(where));
	return kMouseEventHandled;
}

CMouseEventResult QVVertRangeControl::onMouseUp(CPoint&, const CButtonState&)
{
	dragging = false;
	return kMouseEventHandled;
}

CPoint QVVertRangeControl::getViewCenter() { return QVTipExt::getViewCenter(); }

void QVVertRangeControl::drawImage(CDrawContext* context)
{
	const CRect v = getViewSize();
	const double s = scaler, h = v.getHeight();
	// The shading covers what lies outside the range. With ends 0.25 and 0.75 and a height of 100,
	// it fills the bottom 25 and the top 25 pixels.
	const CRect low(v.left, v.bottom - rangeMin * h, v.right, v.bottom);
	const CRect high(v.left, v.top, v.right, v.top + (1 - rangeMax) * h);
	context->setFillColor(alpha(minBarColor, overMin ? 0.4 : 0.2));
	context->drawRect(low, kDrawFilled);
	context->setFillColor(alpha(maxBarColor, overMax ? 0.4 : 0.2));
	context->drawRect(high, kDrawFilled);
	context->setLineWidth(s);
	context->setFrameColor(alpha(lineColor, 0.25));
	context->drawLine(CPoint(v.left, low.top), CPoint(v.right, low.top));
	context->drawLine(CPoint(v.left, high.bottom), CPoint(v.right, high.bottom));
	if (!overMin && !overMax)
		return;
	const double y = overMin ? low.top : high.bottom;
	context->setFrameColor(alpha(overMin ? minLineColor : lineColor, 0.33));
	// A wide stroke under a narrow one gives the hovered line a soft edge: the middle is painted
	// twice, which at 0.33 each covers about 0.55.
	for (const double width : {2 * s, s})
	{
		context->setLineWidth(width);
		context->drawLine(CPoint(v.left, y), CPoint(v.right, y));
	}
}

// --- QVVerticleRangeWithMeter ---

QVVerticleRangeWithMeter::QVVerticleRangeWithMeter(const CRect& rect, IControlListener* listener, long tag,
                                                   float scale, CColor, QVTipMan* tipMan, const char*,
                                                   const char*, const char*)
    : QVContainer(rect, scale, listener, tipMan), tag(tag)
{
	setBackgroundColor(CColor(255, 255, 255, 0));
}

void QVVerticleRangeWithMeter::addChildren()
{
	// Children are placed relative to the container, hence the origin at 0, 0.
	const CRect r(0, 0, getWidth(), getHeight());
	const float s = getScaler();
	panel = new QVInsidePanel(r, s, kBlackCColor, static_cast<int>(s), 0);
	// Meter and range share one rectangle, so equal fractions lie at equal heights: a level of
	// 0.75 just reaches an end set to 0.75.
	const CRect inner = getSmallerPx(r, 4 * s, -1, 3);
	meter = new QVNewMeter(inner);
	range =
	    new QVVertRangeControl(inner, listener, tag, s, kWhiteCColor, tipMan, "Threshold", "Peek", nullptr);
	// Later views lie on top, so the panel goes first and the range last, where it is drawn over
	// the meter and gets the pointer.
	addView(panel);
	addView(meter);
	addView(range);
}

// These pointers only refer to views held by the container, so they are cleared and not deleted.
// setCanSee tests each for null for that reason, and because it may run before addChildren.
void QVVerticleRangeWithMeter::zeroPointers()
{
	panel = nullptr;
	meter = nullptr;
	range = nullptr;
}

void QVVerticleRangeWithMeter::setCanSee(bool flag)
{
	if (flag != canSee)
	{
		canSee = flag;
		setDirty(true);
		if (panel)
			panel->setCanSee(flag);
		if (meter)
			meter->setCanSee(flag);
		if (range)
			range->setCanSee(flag);
	}
	setMouseEnabled(flag);
}
