/*
 * Holds the knob's state and turns mouse, step, meter and timer input into changes of it; the
 * drawing reads that state later. Setters store a field and mark the view dirty, while setMeter
 * and flashKnob also leave a request flag that drawView picks up to start the timer. A drag works
 * from an anchor, lastMousePoint with dragStart, which hovering keeps up to date and a change of
 * Shift replaces. Values passed in and out are seen through the inverted flag, whereas the readout
 * uses the stored value.
 */
#include "toolkit/knobs/QVMeterKnob.h"

#include "toolkit/views/QV_Help_View.h"

#include <cmath>
#include <cstdio>
#include <cstring>

using namespace VSTGUI;

namespace {

// Cuts the text to N - 1 characters and ends it with 0, so a 32-byte name holds 31. A null source
// leaves the destination as it was.
template <size_t N>
void copyText(char (&dst)[N], const char* src)
{
	if (!src)
		return;
	const size_t n = strnlen(src, N - 1);
	std::memcpy(dst, src, n);
	dst[n] = 0;
}

// The stored position of a readout default; a range of zero (or a result
// that is not a number) gives the start of the range.
float defaultPosition(float value, float min, float max)
{
	const double range = double(max) - double(min);
	if (range == 0)
		return 0.f;
	// A default of 5 in a range of 0 to 20 gives 0.25. The result is not limited here: 30 in the
	// same range gives 1.5.
	const double v = (double(value) - double(min)) / range;
	return std::isfinite(v) ? float(v) : 0.f;
}

// A fraction for the drawing: within 0..1, and 0 for what is not a number.
float fraction(float v) { return std::isnan(v) ? 0.f : QVDrawTools::normalize(v); }

} // namespace

QVMeterKnob::QVMeterKnob(const CRect& rect, IControlListener* listener, long tag, const char* name,
                         const char* tipTitle, const char* unit, float min, float max, int decimals,
                         float defaultValue, float scale, QVTipMan* tipMan, QV_Help_View* help)
    : QVControl(rect, listener, tag, scale), QVTipExt(this, tipMan), valueMin(min), valueMax(max),
      givenDefault(defaultValue), decimals(decimals)
{
	setTipTexts(tipTitle, unit);
	showValue = true;
	helpView = help;
	setDefaultValue(defaultPosition(defaultValue, min, max));
	setValue(getDefaultValue());
	copyText(this->name, name);
	copyText(this->unit, unit);
	init();
	indicatorOverKnob = false;
	controlStyle = 0;
	indicatorColour = CColor(255, 195, 90, 255);
}

QVMeterKnob::QVMeterKnob(const CRect& rect, IControlListener* listener, QVParameter p, QVTipMan* tipMan)
    : QVControl(rect, listener, p.tag, 1.f), QVTipExt(this, tipMan), valueMin(p.min), valueMax(p.max),
      givenDefault(p.defaultValue), decimals(p.decimals)
{
	// The strings in p may fill their arrays completely, so they are terminated in this local copy
	// before anything reads them.
	p.title[sizeof(p.title) - 1] = 0;
	p.unit[sizeof(p.unit) - 1] = 0;
	p.name[sizeof(p.name) - 1] = 0;
	setTipTexts(p.title, p.unit);
	showValue = false;
	setDefaultValue(defaultPosition(p.defaultValue, p.min, p.max));
	setValue(getDefaultValue());
	if (p.name[0])
		copyText(name, p.name);
	if (p.unit[0])
		copyText(unit, p.unit);
	init();
}

QVMeterKnob::~QVMeterKnob()
{
	// The timer reports to this knob, so it must not tick once the knob is gone.
	if (made.flashTimer)
		made.flashTimer->stop();
}

CBaseObject* QVMeterKnob::newCopy() const
{
	// The copied mixin pointers still hold the original's address until adopt has run.
	auto* copy = new QVMeterKnob(*this);
	copy->adopt();
	return copy;
}

void QVMeterKnob::adopt()
{
	QVTipExt::owner = this;
	labelOwner = this;
	ext = this;
}

void QVMeterKnob::init()
{
	adopt();
	meterStyle = 2;
	level = 0.1;
	outSize = 0.73;
	inSize = 0.7154;
	knobSize = 1.0;
	pointerSize = 0.7;
	knobColour = CColor(127, 127, 127, 255);
	controlColour = CColor(0, 255, 0, 255);
	controlAlpha = 0.2f;
	hasBuddy = overBuddy = hasMeter = ignoreZeroMeter = false;
	drawIndicator = centreValueText = true;
	mouseOver = false;
	enabled = true;
	dimmed = true;
	active = false;
}

// --- Value ---

float QVMeterKnob::getValue() const { return inverted ? 1.f - value : value; }

// When inverted, 0.3 is stored as 0.7 and getValue turns it back into 0.3. Dimming goes by the
// value passed in, not by the stored one.
void QVMeterKnob::setValue(float v)
{
	QVControl::setValue(inverted ? 1.f - v : v);
	setDimmed(v == 0 && offAtZero);
}

// Works from the stored value: in a range of 0 to 100, an inverted knob set to 0.3 reads 70.
float QVMeterKnob::getValueReadout() const { return valueMin + (valueMax - valueMin) * value; }

namespace {

template <class T>
void store(QVMeterKnob& knob, T& field, T v)
{
	if (field == v)
		return;
	field = v;
	knob.setDirty(true);
}

} // namespace

void QVMeterKnob::setValueMin(float v) { store(*this, valueMin, v); }

void QVMeterKnob::setValueMax(float v) { store(*this, valueMax, v); }

void QVMeterKnob::setDecimalPlaces(int places) { store(*this, decimals, places); }

void QVMeterKnob::setOutSize(float size) { store(*this, outSize, double(size)); }

void QVMeterKnob::setInSize(float size) { store(*this, inSize, double(size)); }

void QVMeterKnob::setBuddyValue(float v) { store(*this, buddyValue, double(fraction(v))); }

void QVMeterKnob::setOverBuddy(bool flag) { store(*this, overBuddy, flag); }

void QVMeterKnob::setDrawInd(bool flag) { store(*this, drawIndicator, flag); }

void QVMeterKnob::setDrawIndicatorOverKnob(bool flag) { store(*this, indicatorOverKnob, flag); }

void QVMeterKnob::setKnobColor(CColor colour) { store(*this, knobColour, colour); }

void QVMeterKnob::setIndicatorColor(CColor colour) { store(*this, indicatorColour, colour); }

void QVMeterKnob::setHasBuddy(bool flag)
{
	if (flag == hasBuddy)
		return;
	hasBuddy = flag;
	clearCache();
	setDirty(true);
}

void QVMeterKnob::setControlStyle(ControlStyle style)
{
	if (style == controlStyle)
		return;
	controlStyle = style;
	// The same value covers a different sector in another style, so the paths cannot be kept. The
	// -1 lies outside the value range and forces a rebuild.
	made.control = nullptr;
	made.controlRest = nullptr;
	made.controlBuiltFor = -1.f;
	setDirty(true);
}

void QVMeterKnob::setMeter(float m)
{
	// Set before the tests below, so even a rejected level marks the knob as having a meter.
	hasMeter = true;
	// Levels that are not numbers never reach the drawing.
	if (std::isnan(m))
		return;
	if (m > 1)
		m = 1;
	if (m < 0)
		m = 0;
	if (!canSee)
		return;
	// A zero is dropped here, so the segment of the last level stays and can fade instead of
	// collapsing.
	if (m == 0 && (meterStyle == 2 || ignoreZeroMeter))
		return;
	meterLevel = m;
	meterExcess = 0;
	const float v = getValue();
	if (m > v)
	{
		// The excess is measured against the buddy when there is one; a
		// buddy at or below the value leaves no room, so any excess is full.
		const double room = hasBuddy ? buddyValue - v : 1.0 - v;
		// With value 0.4 and level 0.7 the excess is 0.3 / 0.6 = 0.5. With a buddy at 0.6 the room
		// is 0.2, and the ratio of 1.5 is limited to 1.
		meterExcess = room > 0 ? normalize((m - v) / room) : 1.f;
	}
	level = 1;
	if (meterStyle == 4)
	{
		rangeLow = v;
		rangeHigh = float(buddyValue);
	}
	// Only a request: drawView starts the timer at the next paint.
	if (meterStyle == 2 || meterStyle == 3 || meterStyle == 5 || meterStyle == 6)
		startRequested = true;
	setDirty(true);
}

void QVMeterKnob::flashKnob(float colour)
{
	// The level goes to full at once, but the timer that ends the flash is started by drawView, so
	// its time counts from the paint that shows it.
	flashColour = fraction(colour);
	flashLevel = 1;
	flashRequested = true;
	setDirty(true);
}

void QVMeterKnob::setDragging(bool flag) { store(*this, dragging, flag); }

CRect QVMeterKnob::getBuddyRect() const
{
	// With the default sizes the factors multiply to about 0.366 of the view. The box is then
	// moved up by 15% of its own height.
	CRect r = getSmallerRect(getViewSize(), outSize * inSize * knobSize * pointerSize, -1, 3);
	r.offset(0, -0.15 * r.getHeight());
	return r;
}

void QVMeterKnob::formatValueText(char* out, size_t size, bool inKnob) const
{
	int n;
	// The buddy takes precedence over the knob's own value. A buddy of 0.256 reads 26 in the knob
	// and 25.60 in the label strip.
	if (overBuddy)
		n = std::snprintf(out, size, inKnob ? "%.0f" : "%.2f", 100 * buddyValue);
	else if (inKnob && offAtZero && getValue() == 0)
		n = std::snprintf(out, size, "Off");
	else
		n = std::snprintf(out, size, "%.*f", decimals, getValueReadout());
	// snprintf returns the length the text would have needed, so this test keeps size - n from
	// wrapping round. A text that was already cut gets no unit.
	if (unit[0] && n >= 0 && size_t(n) < size)
		std::snprintf(out + n, size - n, " %s", unit);
}

// --- Calibration, dimming, size ---

void QVMeterKnob::setCalibrate(bool flag)
{
	if (flag == calibrate)
		return;
	clearCache();
	QVViewExt::setCalibrate(flag);
}

void QVMeterKnob::endCalibration()
{
	if (calibrate)
		setCalibrate(false);
}

// These paths and pictures are laid out for one view size. The fonts and the flash timer stay,
// since setupFont sets the font sizes anew at each paint.
void QVMeterKnob::releasePaths()
{
	made.ring = nullptr;
	made.disc = nullptr;
	made.meter = nullptr;
	made.control = nullptr;
	made.controlRest = nullptr;
	made.shadeDark = nullptr;
	made.shadeLight = nullptr;
	made.meterBuiltFor = made.controlBuiltFor = -1.f;
	made.face.clear();
	made.nameText.clear();
	made.valueText.clear();
}

void QVMeterKnob::afterResize()
{
	clearCache();
	releasePaths();
}

void QVMeterKnob::setupFont()
{
	if (!made.nameFont)
		made.nameFont = makeOwned<CFontDesc>("Arial", 0, 0);
	if (!made.valueFont)
		made.valueFont = makeOwned<CFontDesc>("Arial", 0, 0);
	const double h = getHeight();
	// At height 100 and outSize 0.73 the name is 18.25 high and the value 21.9.
	made.nameFont->setSize(h * 0.25 * outSize);
	made.valueFont->setSize(h * 0.3 * outSize);
}

// --- Steps and the wheel ---

void QVMeterKnob::step(float delta)
{
	endCalibration();
	if (bits <= 0)
		return;
	// With 7 bits the range has 127 steps, so a delta of 1 moves the value by about 0.0079. The
	// result is kept within the range.
	const float v = normalize(getValue() + delta / (std::ldexp(1.0, bits) - 1.0));
	setValue(v);
	if (!isDirty())
		return;
	valueChanged();
	setDirty(true);
	setCalibrate(false);
}

void QVMeterKnob::increment(float step) { this->step(step); }

void QVMeterKnob::decrement(float step) { this->step(-step); }

// --- Timers ---

CMessageResult QVMeterKnob::notify(CBaseObject* sender, IdStringPtr message)
{
	const bool tick = message && std::strcmp(message, CVSTGUITimer::kMsgTimer) == 0;
	if (!tick || !sender)
		return QVControl::notify(sender, message);
	// The tip code is asked first and tells by its result whether the tick was its own; the meter
	// timer and the flash timer are then told apart by sender.
	if (tipNotify(sender, message))
		return kMessageNotified;
	if (sender == timer)
		return QVMeterTimer::notify(sender, message);
	if (sender != made.flashTimer.get())
		return QVControl::notify(sender, message);
	// The flash falls without a redraw of its own; the last tick clears it.
	made.flashTimer->setFireTime(20);
	// The first tick comes after 100 ms and the later ones 20 ms apart. The level runs 1, 0.6,
	// 0.2, -0.2, and the fourth tick sets it to 0 and stops the timer.
	if (flashLevel > 0.05f)
		flashLevel -= 0.4f;
	else
	{
		flashLevel = 0;
		made.flashTimer->stop();
		setDirty(true);
	}
	return kMessageNotified;
}

// --- Mouse ---

CMouseEventResult QVMeterKnob::onMouseDown(CPoint& where, const CButtonState& buttons)
{
	// Stored before the enabled test because onMouseUp compares it for the help click, which works
	// on a disabled knob too.
	mouseDownPoint = where;
	if (!enabled)
		return kMouseEventNotHandled;
	// Matched by endEdit in onMouseUp.
	beginEdit();
	endCalibration();
	if (buttons.isDoubleClick())
	{
		setValue(getDefaultValue());
		valueChanged();
	}
	setDragging(true);
	if (canSee)
		processMouseDown(getValue());
	return onMouseMoved(where, buttons);
}

CMouseEventResult QVMeterKnob::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
	if (!enabled)
		return kMouseEventNotHandled;
	const bool shift = (buttons.getModifierState() & kShift) != 0;
	if (!dragging)
	{
		// While nothing is dragged, the anchor follows the mouse, so a drag starts from the
		// current value and position.
		if (where != lastMousePoint)
		{
			dragStart = getValue();
			fineDrag = shift;
			lastMousePoint = where;
		}
	}
	else if (shift != fineDrag)
	{
		// A changed Shift state starts a new anchor at the current value,
		// so the knob does not jump.
		fineDrag = !fineDrag;
		lastMousePoint = where;
		dragStart = lastDragged;
		setValue(lastDragged);
		valueChanged();
		return kMouseEventHandled;
	}
	else
	{
		// At height 60, moving up 30 pixels gives dy = -10 and adds 10 / 60 = 0.167; with Shift it
		// adds 0.028.
		double dy = (where.y - lastMousePoint.y) / 3;
		if (fineDrag)
			dy /= 6;
		const double h = getHeight();
		// Reckoned from the anchor and not from the last value, so rounding does not add up and
		// moving back restores the start value. A view without height keeps the value.
		const float v = h > 0 ? normalize(dragStart - dy / h) : dragStart;
		if (v != lastDragged)
		{
			setValue(v);
			valueChanged();
			setDirty(true);
		}
		lastDragged = v;
	}
	if (canSee)
		processMouseMoved(getValueReadout(), 0, true);
	return kMouseEventHandled;
}

CMouseEventResult QVMeterKnob::onMouseUp(CPoint& where, const CButtonState& buttons)
{
	if (buttons.isRightButton() && helpView && where == mouseDownPoint && id != 0)
	{
		// Converted in a copy, so the caller's point stays in local coordinates.
		CPoint framePoint = where;
		localToFrame(framePoint);
		helpView->toggleHelp(this, framePoint);
	}
	if (!enabled)
		return kMouseEventNotHandled;
	endEdit();
	processMouseUp(getValue());
	setDragging(false);
	return kMouseEventHandled;
}

CMouseEventResult QVMeterKnob::onMouseEntered(CPoint&, const CButtonState&)
{
	if (!enabled)
		return kMouseEventNotHandled;
	setHover(true);
	setDragging(false);
	return kMouseEventHandled;
}

CMouseEventResult QVMeterKnob::onMouseExited(CPoint& where, const CButtonState&)
{
	// Done without an enabled test, so a knob disabled under the mouse still loses its hover
	// state.
	setHover(false);
	if (canSee)
		tipMouseExited(where);
	return kMouseEventHandled;
}
