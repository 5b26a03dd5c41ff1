#include "toolkit/ranges/QVVertRangeControl.h"

#include "toolkit/ranges/QVMeters.h"
#include "toolkit/views/QVPanels.h"

#include "platform/gui/CDrawContext.h"

#include <cmath>

using namespace VSTGUI;

QVVertRangeControl::QVVertRangeControl(const CRect& rect, IControlListener* listener, long tag, float scale,
                                       CColor colour, QVTipMan* tipMan, const char* onText,
                                       const char* offText, const char* unit)
    : QVControl(rect, listener, tag, scale), QVTipExt(this, tipMan), minBarColor(colour), maxBarColor(colour),
      minLineColor(colour), lineColor(colour)
{
	setTipTexts(nullptr, onText, offText, unit);
	showValue = true;
}

void QVVertRangeControl::setRangeMin(float v)
{
	if (changeEnd(rangeMin, normalize(v)))
		setDirty(true);
}

void QVVertRangeControl::setRangeMax(float v)
{
	if (changeEnd(rangeMax, normalize(v)))
		setDirty(true);
}

void QVVertRangeControl::setMin(float v)
{
	if (changeEnd(rangeMin, v))
		setDirty(true);
}

void QVVertRangeControl::setMax(float v)
{
	if (changeEnd(rangeMax, v))
		setDirty(true);
}

void QVVertRangeControl::setOverMin(bool on)
{
	if (changeOver(overMin, overMax, on))
		setDirty(true);
}

void QVVertRangeControl::setOverMax(bool on)
{
	if (changeOver(overMax, overMin, on))
		setDirty(true);
}

void QVVertRangeControl::setMaxBarColor(CColor colour) { setDrawn(maxBarColor, colour); }

float QVVertRangeControl::getDeltaY(CPoint& where) const
{
	const CRect r = getViewSize();
	return static_cast<float>((where.y - r.top) / r.getHeight());
}

void QVVertRangeControl::updateTip()
{
	if (overMin)
		processMouseMoved(rangeMin, 1, true);
	else if (overMax)
		processMouseMoved(rangeMax, 2, true);
}

CMouseEventResult QVVertRangeControl::onMouseMoved(CPoint& where, const CButtonState&)
{
	const float f = 1 - getDeltaY(where);
	if (!dragging)
	{
		if (std::fabs(f - rangeMax) > std::fabs(f - rangeMin))
			setOverMin(true);
		else
			setOverMax(true);
	}
	else if (overMin)
	{
		setRangeMin(f + grabOffset);
		setValue(0);
		valueChanged();
	}
	else if (overMax)
	{
		setRangeMax(f + grabOffset);
		setValue(1);
		valueChanged();
	}
	updateTip();
	return kMouseEventHandled;
}

CMouseEventResult QVVertRangeControl::onMouseDown(CPoint& where, const CButtonState&)
{
	dragging = true;
	grabOffset = (overMin ? rangeMin : rangeMax) - (1 - getDeltaY(where));
	return kMouseEventHandled;
}

CMouseEventResult QVVertRangeControl::onMouseUp(CPoint&, const CButtonState&)
{
	dragging = false;
	return kMouseEventHandled;
}

CMouseEventResult QVVertRangeControl::onMouseExited(CPoint& where, const CButtonState&)
{
	setOverMin(false);
	setOverMax(false);
	tipMouseExited(where);
	return kMouseEventHandled;
}

CMessageResult QVVertRangeControl::notify(CBaseObject* sender, IdStringPtr message)
{
	tipNotify(sender, message);
	return kMessageNotified;
}

CPoint QVVertRangeControl::getViewCenter() { return QVTipExt::getViewCenter(); }

void QVVertRangeControl::drawImage(CDrawContext* context)
{
	const CRect v = getViewSize();
	const double s = scaler, h = v.getHeight();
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
	const CRect r(0, 0, getWidth(), getHeight());
	const float s = getScaler();
	panel = new QVInsidePanel(r, s, kBlackCColor, static_cast<int>(s), 0);
	const CRect inner = getSmallerPx(r, 4 * s, -1, 3);
	meter = new QVNewMeter(inner);
	range =
	    new QVVertRangeControl(inner, listener, tag, s, kWhiteCColor, tipMan, "Threshold", "Peek", nullptr);
	addView(panel);
	addView(meter);
	addView(range);
}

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
