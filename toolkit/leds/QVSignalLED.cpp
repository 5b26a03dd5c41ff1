/*
 * Draws a lamp that jumps up with its signal and decays by timer. setValue only stores a rise and
 * marks a restart; the draw that follows starts the hold, and notify then lowers the level until
 * it reaches zero and the timer stops. The level is shaped by the exponent before it picks the
 * colours.
 */
#include "toolkit/leds/QVSignalLED.h"

#include "toolkit/leds/LampPaint.h"

#include "platform/gui/CDrawContext.h"

#include <cmath>

using namespace VSTGUI;

namespace {

constexpr uint32_t kDecayPeriod = 20;

} // namespace

QVSignalLED::QVSignalLED(const CRect& size, float scale, float diameter)
    : QVView(size, scale), diameter(static_cast<int>(diameter))
{}

QVSignalLED::QVSignalLED(const QVSignalLED& other)
    : QVView(other), value(other.value), diameter(other.diameter), restartPending(other.restartPending),
      holdTime(other.holdTime), ledColor(other.ledColor), noDecay(other.noDecay), exponent(other.exponent)
{}

QVSignalLED::~QVSignalLED() = default;

void QVSignalLED::setValue(float v)
{
	// At a level of 0.5, a value of 0.3 is ignored while decaying but taken in no-decay mode.
	// Infinity has to stay out because halving would never bring it down.
	if (!std::isfinite(v) || !(v > value || (noDecay && v != value)))
		return;
	value = v;
	setDirty(true);
	restartPending = true;
}

void QVSignalLED::setLEDColor(CColor colour) { setDrawn(ledColor, colour); }

void QVSignalLED::setNoDecay(bool flag) { setDrawn(noDecay, flag); }

void QVSignalLED::setExpScaler(float value)
{
	if (!std::isfinite(value) || value == exponent)
		return;
	exponent = value;
	setDirty(true);
}

uint32_t QVSignalLED::holdPeriod() const
{
	// A hold of 0 ms or less would make the timer spin: one tick is the least.
	return static_cast<uint32_t>(holdTime > 0 ? holdTime : 1);
}

void QVSignalLED::startTimer()
{
	restartPending = false;
	if (noDecay)
		return;
	decayTimer.start(holdPeriod());
}

CMessageResult QVSignalLED::notify(CBaseObject* sender, IdStringPtr message)
{
	if (!decayTimer.fired(sender, message))
		return kMessageNotified;
	if (decayTimer.period() == holdPeriod())
		decayTimer.setPeriod(kDecayPeriod);
	// The subtraction makes the level reach zero in a few ticks: 1 goes to 0.47, 0.205, 0.0725,
	// 0.00625 and then below zero, which is cut to 0.
	value = static_cast<float>(value * 0.5 - 0.03);
	if (value <= 0.f)
	{
		decayTimer.stop();
		value = 0.f;
	}
	setDirty(true);
	return kMessageNotified;
}

void QVSignalLED::drawImage(CDrawContext* context)
{
	// Started from the draw so that the hold counts from the moment the rise can be seen.
	if (restartPending)
		startTimer();
	const double s = scaler;
	// Lines grow half as fast as the lamp: scale 1 gives 1, scale 2 gives 1.5.
	const double lw = (s - 1) * 0.5 + 1;
	// With exponent 0.5 a level of 0.25 shows as 0.5. Zero bypasses pow, which would give infinity
	// for a negative exponent.
	const double b =
	    normalize(value > 0.f ? std::pow(static_cast<double>(value), static_cast<double>(exponent)) : 0.0);

	const CColor dark = cb(ledColor, CColor::fromRGBA(0x000000FF), 0.6);
	const CColor bright = cb(ledColor, CColor::fromRGBA(0xFFFFFFFF), 0.2);
	const CColor lit = cb(dark, bright, b);
	const CColor core = cb(lit, CColor::fromRGBA(0xFFFF00FF), 0.5);
	CColor glow = lit;
	glow.alpha = 38;

	context->setLineWidth(lw);
	context->setDrawMode(CDrawMode(kAntiAliasing | kNonIntegralMode));
	const double side = diameter * s;
	CRect lamp = centerRectOnRect(CRect(0, 0, side, side), getViewSize(), 3);

	lamppaint::strokeRim(context, lamp);
	lamppaint::strokeEllipse(context, lamp, glow);
	lamp = getSmallerPx(lamp, 2 * lw, 2 * lw, 3);
	lamppaint::strokeEllipse(context, lamp, CColor::fromRGBA(0x000000FF));

	// Each disc takes 2 * lw off the diameter: 20 at scale 1 gives (20 - 3) / 2, so 8 discs. A
	// lamp too small for one still gets a single disc in the core colour.
	const int n = static_cast<int>((side - 3 * lw) / (2 * lw));
	lamppaint::fillDiscs(context, lamp, n, lit, core, lw);
}
