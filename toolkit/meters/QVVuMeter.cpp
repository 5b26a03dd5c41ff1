/*
 * Draws a mono or stereo level meter whose bars jump up with the input and sink back as they are
 * drawn. setValue() only raises levels; the fall happens at the end of drawImage(), which asks for
 * another draw while a level is above 0, so its speed follows the redraw rate. The bars are cut
 * from pictures made on the first draw and kept until released, with a plain gradient when there
 * is none.
 */
#include "toolkit/meters/QVVuMeter.h"

#include "platform/gui/CDrawContext.h"
#include "platform/gui/CGradient.h"
#include "platform/gui/CGraphicsPath.h"

using namespace VSTGUI;

namespace {

const CColor kYellow(255, 255, 0, 255);
const CColor kRed(255, 0, 0, 255);

// One step of a channel's fall; at or below 0 the bar is gone.
float fall(float level, float decay)
{
	const double next = double(level) * decay - 0.015;
	return next <= 0 ? 0.f : float(next);
}

// Only a value above the present level counts, so lower input never pulls the bar down, and NaN
// fails the test too. An input of 1.3 is stored as 1. The peak is set here alone and stays put
// while the bar sinks, and decay goes back to 1 so the fall starts slowly again.
void rise(float value, float& level, float& peak, float& decay, bool& changed)
{
	if (!(value > level))
		return;
	decay = 1;
	level = value < 1 ? value : 1;
	peak = level;
	changed = true;
}

} // namespace

QVVuMeter::QVVuMeter(const CRect& size) : QVView(size, 1.f) {}

void QVVuMeter::setValue(float left, float right)
{
	// A disabled meter takes no new levels, but bars already up keep falling with each draw.
	if (!enabled)
		return;
	bool changed = false;
	rise(left, leftLevel, leftPeak, leftDecay, changed);
	rise(right, rightLevel, rightPeak, rightDecay, changed);
	if (changed)
		setDirty(true);
}

void QVVuMeter::setStereo(bool flag) { setDrawn(stereo, flag); }

void QVVuMeter::setVuStyle(int newStyle)
{
	if (newStyle == style)
		return;
	style = newStyle;
	releaseImages();
}

void QVVuMeter::setBackColor(CColor colour) { setDrawn(backColour, colour); }

void QVVuMeter::setScaleXY(float x, float y)
{
	scaleX = x;
	scaleY = y;
	setDirty(true);
}

// The pictures fit one size and one style, so a change of either has to drop them. Both go
// together because drawImage() looks only at the mono one to decide whether to rebuild.
void QVVuMeter::releaseImages()
{
	monoImage = nullptr;
	stereoImage = nullptr;
}

SharedPointer<CBitmap> QVVuMeter::makeImage(double width, double height)
{
	// Views below a pixel get no picture: the bars fall back to gradients.
	if (!(width >= 1 && height >= 1))
		return nullptr;
	auto offscreen = owned(COffscreenContext::create(getFrame(), width, height, 1.));
	if (!offscreen)
		return nullptr;
	offscreen->beginDraw();
	if (auto path = owned(offscreen->createGraphicsPath()))
	{
		path->addRect(CRect(0, 0, width, height));
		if (style == 0)
			fillMeterRamp(offscreen, path, width);
		else if (auto g = owned(CGradient::create(0, 1, kYellow, kRed)))
			offscreen->fillLinearGradient(path, *g, CPoint(0, height), CPoint(0, 0), false);
	}
	offscreen->endDraw();
	// The bitmap belongs to the offscreen context, so a reference of its own keeps it alive after
	// the context is released.
	return shared(offscreen->getBitmap());
}

void QVVuMeter::makeImages()
{
	// Other styles get no pictures; their bars are drawn with the gradient in drawBar().
	if (style != 0 && style != 1)
		return;
	const double w = getWidth(), h = getHeight();
	monoImage = makeImage(w, h);
	// Both channels share this picture; a view 21 pixels wide gives one of 10.
	stereoImage = makeImage((w - 1) / 2, h);
}

void QVVuMeter::drawBar(CDrawContext* context, const CRect& bar, const CPoint& offset, CBitmap* image,
                        const CColor& top)
{
	if (image)
	{
		// The offset picks the part of the full-height picture to show. At height 100 and level
		// 0.3 it is 70, so the bar shows the lowest 30 rows and each colour keeps its place as the
		// level moves.
		context->drawBitmap(image, bar, offset, 1.f);
		return;
	}
	auto path = owned(context->createGraphicsPath());
	auto g = owned(CGradient::create(0, 1, kYellow, top));
	if (!path || !g)
		return;
	path->addRect(bar);
	context->fillLinearGradient(path, *g, CPoint(bar.left, bar.bottom), CPoint(bar.left, bar.top), false);
}

void QVVuMeter::drawMonoVu(CDrawContext* context, const CRect& rect, const CPoint& offset)
{
	// Without a picture the gradient is squeezed into the bar, so its top is full red at any
	// level.
	drawBar(context, rect, offset, monoImage, kRed);
}

void QVVuMeter::drawStereoVu(CDrawContext* context, const CRect& rect, const CPoint& offset)
{
	const double h = getHeight();
	// The fraction is the bar's share of the view height, 0.3 for a bar of 30 in 100; a view
	// without height gives 0 rather than a division by zero.
	drawBar(context, rect, offset, stereoImage, cb(kYellow, kRed, h > 0 ? rect.getHeight() / h : 0));
}

void QVVuMeter::drawPeak(CDrawContext* context, double left, double right, float peak)
{
	if (!holdPeak || peak == 0)
		return;
	const CRect r = getViewSize();
	const double h = r.getHeight();
	// In a view from 0 to 200, a peak of 0.75 puts the line's top at 50 and makes it 2 pixels
	// thick.
	const double y = r.bottom - h * peak;
	context->setFillColor(alpha(kRed, peak));
	context->drawRect(CRect(left, y, right, y + 0.01 * h), kDrawFilled);
}

void QVVuMeter::drawImage(CDrawContext* context)
{
	if (!monoImage)
		makeImages();
	const CRect r = getViewSize();
	const double w = r.getWidth(), h = r.getHeight();
	if (backColour != CColor(255, 255, 255, 0))
	{
		context->setFillColor(backColour);
		context->drawRect(r, kDrawFilled);
	}
	auto bar = [&](double left, double right, float level) {
		return CRect(left, r.bottom - h * level, right, r.bottom);
	};
	if (!stereo)
	{
		if (leftLevel != 0)
		{
			drawMonoVu(context, bar(r.left, r.right, leftLevel), CPoint(0, h - h * leftLevel));
			drawPeak(context, r.left, r.right, leftPeak);
		}
	}
	else
	{
		// With a width of 100 and a gapFraction of 0.1, each bar is 45 wide and the right one
		// starts at 55.
		const double b = (1 - gapFraction) * w / 2;
		const double sx = gapFraction * w + b;
		if (leftLevel > 0)
		{
			drawStereoVu(context, bar(r.left, r.left + b, leftLevel), CPoint(0, h - h * leftLevel));
			drawPeak(context, r.left, r.left + b, leftPeak);
		}
		if (rightLevel > 0)
		{
			drawStereoVu(context, bar(r.left + sx, r.left + sx + b, rightLevel),
			             CPoint(0, h - h * rightLevel));
			drawPeak(context, r.left + sx, r.left + sx + b, rightPeak);
		}
	}
	// Stepping after the bars are drawn lets a new level show at its full height once. The right
	// channel falls in mono too, though it is not drawn.
	leftLevel = fall(leftLevel, leftDecay);
	rightLevel = fall(rightLevel, rightDecay);
	setDirty(leftLevel > 0 || rightLevel > 0);
	// Shrinking the factor a little on each draw makes the fall speed up until the next rise sets
	// it back to 1.
	for (float* decay : {&leftDecay, &rightDecay})
		if (*decay > 0)
			*decay -= 0.001f;
	for (float* clip : {&leftClip, &rightClip})
		if (*clip > 0)
			*clip -= 0.01f;
}

// Each mark takes its clip value as its opacity, so it fades as drawImage() lowers that value by
// 0.01 per draw.
void QVVuMeter::drawClipIndicator(CDrawContext* context)
{
	const CRect r = getViewSize();
	if (leftClip > 0)
	{
		context->setFillColor(alpha(kRed, leftClip));
		context->drawRect(getSmallerRect(r, 0.5, 0.01, 0), kDrawFilled);
	}
	if (rightClip > 0)
	{
		context->setFillColor(alpha(kRed, rightClip));
		context->drawRect(getSmallerRect(r, 0.5, 0.01, 11), kDrawFilled);
	}
}

CMouseEventResult QVVuMeter::onMouseDown(CPoint&, const CButtonState& buttons)
{
	// Only a right click with Shift held switches the meter on or off, but every press is reported
	// as handled.
	if ((buttons & kRButton) && (buttons & kShift))
	{
		const bool on = !enabled;
		if (!on)
			mouseOver = false;
		setEnabled(on);
		clearCache();
		invalid();
	}
	return kMouseEventHandled;
}
