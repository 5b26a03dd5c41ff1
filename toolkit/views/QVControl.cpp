/*
 * Moves a control's value in steps of its bit range and turns wheel events into such steps, larger
 * the faster they follow each other. onWheel() goes through the virtual increment() or
 * decrement(); both end in step(), which stores the value with setValue(), tells the listener and
 * asks for a redraw. One clock serves all controls, while each control keeps the time of its own
 * last wheel event.
 */
#include "toolkit/views/QVControl.h"

#include "platform/gui/CBitmap.h"

#include <chrono>
#include <cmath>

using namespace VSTGUI;

namespace {

int64_t steadyNanos()
{
	return std::chrono::duration_cast<std::chrono::nanoseconds>(
	           std::chrono::steady_clock::now().time_since_epoch())
	    .count();
}

QVControl::Clock wheelClock = steadyNanos;

} // namespace

void QVControl::setClock(Clock clock) { wheelClock = clock ? clock : steadyNanos; }

int64_t QVControl::now() { return wheelClock(); }

QVControl::QVControl(const CRect& rect, IControlListener* listener, long tag, float scaler)
    : CControl(rect, listener, static_cast<int32_t>(tag), nullptr), QVExt(this, rect, scaler), QVViewExt(this)
{
	id = static_cast<int>(tag);
}

QVControl::QVControl(const QVControl& other)
    : CControl(other), QVExt(other, this), QVViewExt(other), QVPrecisionExt(other),
      displayMin(other.displayMin), displayMax(other.displayMax), lastValue(other.lastValue),
      stopAfterReport(other.stopAfterReport), lastWheelTime(other.lastWheelTime)
{
	QVViewExt::owner = this;
}

QVControl::~QVControl() { releaseCache(); }

void QVControl::step(float delta)
{
	if (bits <= 0)
		return;
	// A range of n bits has 2^n - 1 steps: with 7 bits a delta of 1 moves the value by 1/127.
	const double stepSize = delta / (std::ldexp(1.0, bits) - 1.0);
	float v = static_cast<float>(value + stepSize);
	if (v > 1.f)
		v = 1.f;
	if (v < 0.f)
		v = 0.f;
	const float before = value;
	setValue(v);
	// At an end of the range the clamped value equals the old one, and the listener hears nothing.
	if (value == before)
		return;
	if (listener)
		listener->valueChanged(this);
	setDirty(true);
	setCalibrate(false);
}

void QVControl::increment(float delta) { step(delta); }

void QVControl::decrement(float delta) { step(-delta); }

bool QVControl::onWheel(const CPoint&, const CMouseWheelAxis&, const float& distance, const CButtonState&)
{
	if (bits == 0 || !canSee || !enabled || dimmed)
		return false;
	const int64_t t = now();
	const int64_t dt = t - lastWheelTime;
	float factor = 1.f;
	if (dt >= 0 && dt <= 59999999)
	{
		// Whole milliseconds since the last event: 20 ms gives 1 + 40 * 0.25 = 11 steps, 59 ms
		// gives 1.25. From 60 ms on, or when the clock went back, the factor stays 1.
		const int64_t ms = dt / 1000000;
		factor = static_cast<float>(1.0 + (60 - ms) * 0.25);
	}
	if (distance > 0)
		increment(factor);
	else
		decrement(factor);
	if (isDirty())
		setDirty(true);
	lastWheelTime = t;
	return true;
}

void QVControl::setValue(float v)
{
	if (v != value)
		lastValue = v;
	CControl::setValue(v);
}

void QVControl::valueChanged()
{
	if (listener)
		listener->valueChanged(this);
}

void QVControl::setViewSize(const CRect& rect, bool invalid, bool setDesign)
{
	QVExt::setViewSize(rect, invalid, setDesign);
	// Runs even when the rect was unchanged and QVExt's resize returned early.
	afterResize();
}
