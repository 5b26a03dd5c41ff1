/*
 * Draws a vertical level bar over a hi-hat or smoothing overlay. The setters store values and mark
 * the view dirty; drawImage then paints background, overlay and bar in that order, all placed
 * through row. Two members are called level: the plain name is the bar's height,
 * QVMeterTimer::level the strength of the fading hit bar. A hit passes from setHihatMeter through
 * triggerFade to drawForHihat.
 */
#include "app/views/VertInd.h"

#include "platform/gui/CDrawContext.h"

#include <algorithm>
#include <cmath>

using namespace VSTGUI;

namespace {

const CColor kBarColour(234, 234, 189, 67);

} // namespace

VertInd::VertInd(const CRect& rect, float scale) : QVView(rect, scale)
{
	ext = this;
	mode = 0;
	firstPeriod = 20;
	period = 120;
	fadeStep = 0.08;
	level = 0;
}

VertInd::VertInd(const VertInd& other)
    : QVView(other), QVMeterTimer(other), level(other.level), backColour(other.backColour),
      showSmoothing(other.showSmoothing), hihatValue(other.hihatValue), hihatThreshold(other.hihatThreshold),
      hihatMode(other.hihatMode)
{
	// The copy must refer to itself, not to the view it was copied from.
	ext = this;
	std::copy(other.smoothingLevels, other.smoothingLevels + 3, smoothingLevels);
}

void VertInd::setLevels(float l1, float l2, float l3)
{
	// One bad value drops all three, so the bands never mix old and new levels.
	if (!std::isfinite(l1) || !std::isfinite(l2) || !std::isfinite(l3))
		return;
	smoothingLevels[0] = l1;
	smoothingLevels[1] = l2;
	smoothingLevels[2] = l3;
	if (l3 != level)
		level = l3;
	setDirty(true);
}

void VertInd::setLevel(float v)
{
	if (!std::isfinite(v) || v == level)
		return;
	level = v;
	setDirty(true);
}

void VertInd::setHihatThreshold(float v)
{
	if (!std::isfinite(v) || v == hihatThreshold)
		return;
	hihatThreshold = v;
	setDirty(true);
}

void VertInd::setHihatMode(int m)
{
	if (m == hihatMode)
		return;
	hihatMode = m;
	setDirty(true);
}

void VertInd::setHihatMeter(float v)
{
	if (!std::isfinite(v))
		return;
	hihatValue = v;
	// A hit on a hidden view is stored but starts no fade.
	if (canSee)
		triggerFade();
	setDirty(true);
}

int VertInd::hitStep() const
{
	const float h = hihatValue;
	const float t0 = hihatThreshold;
	if (h == 0 || QVMeterTimer::level == 0 || !(h > t0))
		return -1;
	// The part of the range above the threshold: a hit of 0.75 over 0.5 gives t = 0.5 and step 31
	// of 0 to 63. The clamp also catches the division by zero at a threshold of 1.
	const double t = std::clamp((h - t0) / (1.0 - t0), 0.0, 1.0);
	return static_cast<int>((kSteps - 1) * t);
}

CColor VertInd::stepColour(int step)
{
	return cb(kYellowCColor, kRedCColor, static_cast<double>(step) / (kSteps - 1));
}

double VertInd::row(double v) const
{
	const CRect r = getViewSize();
	// Value 1 is the top edge and 0 the bottom; at height 100, 0.25 lies 75 below the top.
	return r.top + (1 - v) * r.getHeight();
}

void VertInd::fillBand(CDrawContext* context, double left, double right, double a, double b,
                       const CColor& colour)
{
	// The two values may come in either order; equal ones draw nothing.
	const double top = std::min(row(a), row(b));
	const double bottom = std::max(row(a), row(b));
	if (bottom <= top)
		return;
	context->setFillColor(colour);
	context->drawRect(CRect(left, top, right, bottom), kDrawFilled);
}

void VertInd::drawSmoothing(CDrawContext* context, const CRect& v)
{
	const float s = getScaler();
	const CRect column = getSmallerRect(v, 0.2, 1.0, 3);
	const float l1 = smoothingLevels[0], l2 = smoothingLevels[1], l3 = smoothingLevels[2];
	if (l2 != l1)
		fillBand(context, column.left, column.right, l1, l2, alpha(kGreenCColor, 0.3));
	fillBand(context, column.left, column.right, l2, l3, alpha(kRedCColor, 0.3));
	const CRect line = getSmallerRect(v, 0.5, 1.0, 3);
	context->setFrameColor(alpha(kGreyCColor, 0.5));
	context->setLineWidth(2 * s);
	context->drawLine(CPoint(line.left, row(l1)), CPoint(line.right, row(l1)));
}

void VertInd::drawForHihat(CDrawContext* context, const CRect& v)
{
	const float s = getScaler();
	const int step = hitStep();
	if (step >= 0)
		fillBand(context, v.left, v.right, hihatThreshold, hihatValue,
		         alpha(stepColour(step), QVMeterTimer::level));
	fillBand(context, v.left, v.right, 0, hihatThreshold, alpha(kGreenCColor, 0.15));
	context->setFrameColor(cb(kGreenCColor, kWhiteCColor, 0.8));
	context->setLineWidth(s);
	context->drawLine(CPoint(v.left, row(hihatThreshold)), CPoint(v.right, row(hihatThreshold)));
}

void VertInd::drawImage(CDrawContext* context)
{
	startIfRequested(this);
	const CRect v = getViewSize();
	if (backColour != kTransparentCColor)
	{
		context->setFillColor(backColour);
		context->drawRect(v, kDrawFilled);
	}
	// A hi-hat mode wins over showSmoothing; the two overlays are never drawn together.
	if (hihatMode != 0)
		drawForHihat(context, v);
	else if (showSmoothing)
		drawSmoothing(context, v);

	const double top = row(level);
	fillBand(context, v.left, v.right, 0, level, kBarColour);
	context->setFrameColor(kWhiteCColor);
	context->setLineWidth(2 * getScaler());
	context->drawLine(CPoint(v.left, top), CPoint(v.right, top));
}

CMessageResult VertInd::notify(CBaseObject* sender, IdStringPtr message)
{
	// Both bases have a notify, so the fade timer's messages are sent to the meter and the rest to
	// the view.
	if (timer && sender == timer)
		return QVMeterTimer::notify(sender, message);
	return QVView::notify(sender, message);
}
