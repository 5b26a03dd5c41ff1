/*
 * Draws two level meters that light up on an update and then fade. For the bar meter, setMeter
 * restarts the fade while the meter is visible, and drawImage uses the inherited level as the
 * strength of that fade. The vertical meter leaves its work to the next draw: setValue raises
 * rearm, drawImage then starts the hold timer, and each tick in notify lowers fade and asks for
 * another draw. Its gradient picture is built by the first draw that finds none, so a resize only
 * has to drop it.
 */
#include "toolkit/ranges/QVMeters.h"

#include "platform/gui/CBitmap.h"
#include "platform/gui/CDrawContext.h"
#include "platform/gui/CGradient.h"
#include "platform/gui/CGraphicsPath.h"

#include <algorithm>

using namespace VSTGUI;

namespace {

const CColor kYellow(255, 255, 0, 255);
const CColor kRed(255, 0, 0, 255);

} // namespace

// --- QVBasicMeter ---

QVBasicMeter::QVBasicMeter(const CRect& rect, float scale) : QVView(rect, scale) { ext = this; }

void QVBasicMeter::setValue(float v) { setDrawn(value, v); }

void QVBasicMeter::setMeter(float v)
{
	if (v == 0)
		return;
	// In style 3 the bar stands at meterLevel * level, so only a value that reaches the fading bar
	// may replace it. With meterLevel 0.8 and level 0.5 the bar is at 0.4, and a new 0.3 is
	// ignored.
	if (style == 3 && v < meterLevel * level)
		return;
	meterLevel = v;
	setDirty(true);
	if (canSee)
		triggerFade();
}

void QVBasicMeter::setStyle(int s) { setDrawn(style, s); }

void QVBasicMeter::setDrawColor(CColor colour) { setDrawn(drawColor, colour); }

void QVBasicMeter::setBackColor(CColor colour) { setDrawn(backColor, colour); }

void QVBasicMeter::setDimmed(bool flag) { setDrawn(meterDimmed, flag); }

void QVBasicMeter::setScaleXY(float x, float y)
{
	scaleX = x;
	scaleY = y;
	setDirty(true);
}

CMouseEventResult QVBasicMeter::onMouseDown(CPoint&, const CButtonState&)
{
	setMeter(0.8f);
	setValue(0.8f);
	return kMouseEventHandled;
}

CMessageResult QVBasicMeter::notify(CBaseObject* sender, IdStringPtr message)
{
	return QVMeterTimer::notify(sender, message);
}

void QVBasicMeter::drawImage(CDrawContext* context)
{
	startIfRequested(this);
	const CRect view = getViewSize();
	const CRect a = getSmallerRect(view, scaleX, scaleY, 3);
	const double f = level;
	const double w = a.getWidth();
	auto fill = [context](const CRect& r, const CColor& c) {
		context->setFillColor(c);
		context->drawRect(r, kDrawFilled);
	};
	fill(a, alpha(backColor, meterDimmed ? 0.3 : 1));
	switch (style)
	{
	case 0:
	{
		CRect bar = getSmallerRect(a, 0.94, 1.0, 3);
		bar.right = bar.left + value * bar.getWidth();
		fill(bar, alpha(drawColor, meterDimmed ? 0.3 : 1));
		break;
	}
	case 1:
	{
		// The part up to value is faint green. The part above it is coloured by how much of the
		// room over value is used: value 0.6 and meterLevel 0.8 give 0.2 / 0.4 = 0.5.
		const double low = std::min(value, meterLevel);
		fill(CRect(a.left, a.top, a.left + low * w, a.bottom), alpha(CColor(0, 255, 0, 255), 0.3 * f));
		if (meterLevel > value)
			fill(CRect(a.left + value * w, a.top, a.left + meterLevel * w, a.bottom),
			     alpha(cb(kYellow, kRed, (meterLevel - value) / (1 - value)), f));
		const CRect mark = getSmallerRect(view, 0.94, 1.0, 3);
		const double x = mark.left + value * mark.getWidth();
		context->setFrameColor(drawColor);
		context->setLineWidth(scaler);
		context->drawLine(CPoint(x, view.top), CPoint(x, view.bottom));
		break;
	}
	case 2:
		fill(CRect(a.left, a.top, a.left + meterLevel * w, a.bottom),
		     alpha(cb(kYellow, kRed, meterLevel), f));
		break;
	case 3:
		// Here the fade lowers the bar instead of thinning its colour: meterLevel 0.8 at f 0.5
		// fills 0.4 of the height.
		fill(CRect(a.left, a.bottom - meterLevel * f * a.getHeight(), a.right, a.bottom),
		     cb(kYellow, kRed, meterLevel));
		break;
	default:
		break;
	}
}

// --- QVNewMeter ---

QVNewMeter::QVNewMeter(const CRect& rect) : QVView(rect, 1.f) {}

// The timer was given this meter as its target, so it must stop before the meter is gone.
QVNewMeter::~QVNewMeter()
{
	releaseImage();
	if (timer)
		timer->stop();
}

void QVNewMeter::releaseImage() { image = nullptr; }

void QVNewMeter::setValue(float v)
{
	value = v;
	rearm = true;
	setDirty(true);
}

void QVNewMeter::makeImages()
{
	releaseImage();
	const CRect r = getViewSize();
	// Below one pixel there is nothing to render. The image stays null, drawImage shows nothing,
	// and the next draw tries again.
	if (r.getWidth() < 1 || r.getHeight() < 1)
		return;
	auto offscreen = owned(COffscreenContext::create(getFrame(), r.getWidth(), r.getHeight(), 1.));
	if (!offscreen)
		return;
	offscreen->beginDraw();
	if (auto path = owned(offscreen->createGraphicsPath()))
	{
		const CRect whole(0, 0, r.getWidth(), r.getHeight());
		path->addRect(whole);
		fillMeterRamp(offscreen, path, whole.right);
	}
	offscreen->endDraw();
	image = offscreen->getBitmap();
}

void QVNewMeter::startTimer()
{
	// The ticks of an earlier fade left the interval at 20 ms, so the hold time has to be set
	// again before the restart.
	if (!timer)
		timer = owned(new CVSTGUITimer(this, static_cast<uint32_t>(holdTime), false));
	else
		timer->setFireTime(static_cast<uint32_t>(holdTime));
	timer->stop();
	timer->start();
	rearm = false;
	fade = 1;
	step = 0;
}

void QVNewMeter::drawImage(CDrawContext* context)
{
	if (!image)
		makeImages();
	if (rearm)
		startTimer();
	if (timer && fade <= 0)
		timer->stop();
	if (!image || fade <= 0)
		return;
	const CRect r = getViewSize();
	const double h = value * r.getHeight();
	context->drawBitmap(image, CRect(r.left, r.bottom - h, r.right, r.bottom), CPoint(0, 0), fade);
}

CMessageResult QVNewMeter::notify(CBaseObject* sender, IdStringPtr message)
{
	if (!CVSTGUITimer::isFiring(timer, sender, message))
		return kMessageNotified;
	// The first tick ends the hold and shortens the interval. Twenty ticks take fade from 0.95 to
	// 0, so with holdTime 150 the meter is gone 150 + 19 * 20 = 530 ms after its start.
	timer->setFireTime(20);
	++step;
	fade = 1.f - step / 20.f;
	// Also stopped here: a hidden meter is never drawn.
	if (fade <= 0)
	{
		fade = 0;
		timer->stop();
	}
	setDirty(true);
	return kMessageNotified;
}

void QVNewMeter::afterResize() { releaseImage(); }
