/*
 * Shows a fading velocity bar between two lamps and lets the mouse set the threshold or test a
 * lamp. Velocities enter through setVelocity, which compares them with the control value and
 * restarts the fade; drawView then scales bar and lamp highlights by the fade level. Mouse moves
 * do double duty: without a drag they only anchor point and value, and during one they compute the
 * value from that anchor. A press therefore has to anchor first and set dragging afterwards, and a
 * release counts as a click only if no move changed the value.
 */
#include "app/views/GestureSwitches.h"

#include "app/views/HoverFlag.h"

#include "toolkit/views/QV_Help_View.h"

#include "platform/gui/CDrawContext.h"

#include <algorithm>
#include <cmath>

using namespace VSTGUI;

GestureSwitches::GestureSwitches(const CRect& rect, IControlListener* listener, long tag, float scale)
    : QVControl(rect, listener, tag, scale)
{
	useFont("Arial", 9.0, &scaler);
	ext = this;
	fadeStep = 0.05;
	firstPeriod = 200;
	period = 20;
	mode = 0;
	setCanSee(false);
}

void GestureSwitches::setValue(float v)
{
	// Keeping last equal to the value set here lets a drag move that computes the same value pass
	// without a report.
	last = v;
	QVControl::setValue(v);
}

void GestureSwitches::setupFont() { QVFontExt::setupFont(); }

void GestureSwitches::restartFade()
{
	if (canSee)
		triggerFade();
}

// Both comparisons are strict, so a velocity equal to the threshold selects no switch. With a
// threshold of 0.4, 0.6 answers 1, -0.6 answers 2 and 0.4 answers 0.
int GestureSwitches::setVelocity(float v)
{
	clickedLamp = 0;
	// Has to run before velocity is overwritten below, since it compares with the previous one. A
	// weaker movement leaves the running fade alone.
	if (std::fabs(v) > std::fabs(velocity) && canSee)
	{
		restartFade();
		setDirty(true);
	}
	velocity = v;
	const float threshold = getValue();
	if (v > threshold)
		return 1;
	if (-v > threshold)
		return 2;
	return 0;
}

CRect GestureSwitches::lampRect(int lamp) const
{
	// Lamp height as a share of the view: threshold 0 gives 0.5, so the lamps meet in the middle;
	// 0.5 gives 0.325 and 1 gives 0.15. onMouseUp tests clicks against the same rectangles.
	const double h = (1 - getValue()) * 0.35 + 0.15;
	return getSmallerRect(getViewSize(), 1.0, h, lamp == 1 ? 0 : 10);
}

void GestureSwitches::drawLamp(CDrawContext* context, int lamp)
{
	const bool on = shown && (lamp == 1 ? lamp1 : lamp2);
	const float v = lamp == 1 ? velocity : -velocity;
	// At level 1 a hovered, triggered lamp reaches 0.3 + 0.1 + 0.4 = 0.8. A click zeroes velocity
	// and setVelocity clears clickedLamp, so those two highlights do not add up.
	double strength = 0.3 + (mouseOver ? 0.1 : 0.0);
	if (v > getValue())
		strength += 0.4 * level;
	if (clickedLamp == lamp)
		strength += 0.4 * level;
	CColor face = on ? CColor(0, 255, 0, 255) : CColor(127, 127, 127, 255);
	const CRect r = lampRect(lamp);
	makeHoverButton(context, r, scaler, scaler, face, strength, 0, false, false);
	context->drawString(lamp == 1 ? "Switch 1" : "Switch 2", r, kCenterText, true);
}

void GestureSwitches::drawView(CDrawContext* context, CRect rect)
{
	startIfRequested(this);
	context->setFillColor(alpha(CColor(0, 0, 0, 255), 0.2));
	context->drawRect(rect, kDrawFilled);

	if (velocity != 0)
	{
		CRect bar;
		if (velocity > 0)
		{
			const CRect a = getSmallerRect(rect, 0.93, 0.5, 12);
			const CRect b = getSmallerRect(a, 1.0, 0.7, 10);
			// The bar's height is 0.5 * 0.7 * velocity of the view: in a view 100 high, velocity
			// 0.5 gives 17.5. The other branch negates velocity to keep this factor positive.
			bar = getSmallerRect(b, 1.0, velocity, 10);
		}
		else
		{
			const CRect a = getSmallerRect(rect, 0.93, 0.5, 10);
			const CRect b = getSmallerRect(a, 1.0, 0.7, 0);
			bar = getSmallerRect(b, 1.0, -velocity, 0);
		}
		context->setFillColor(alpha(CColor(255, 0, 0, 255), 0.5 * level));
		context->drawRect(bar, kDrawFilled);
	}

	setupFont();
	context->setFont(font);
	context->setFontColor(cb(CColor(255, 255, 255, 255), CColor(127, 127, 127, 255), 0.2));
	drawLamp(context, 1);
	drawLamp(context, 2);
}

CMessageResult GestureSwitches::notify(CBaseObject* sender, IdStringPtr message)
{
	QVMeterTimer::notify(sender, message);
	return kMessageNotified;
}

void GestureSwitches::report()
{
	if (getListener())
		getListener()->valueChanged(this);
}

CMouseEventResult GestureSwitches::onMouseDown(CPoint& where, const CButtonState& buttons)
{
	if (!enabled)
		return kMouseEventNotHandled;
	if (buttons & kRButton)
	{
		if (helpView)
		{
			CPoint framePoint = where;
			localToFrame(framePoint);
			helpView->toggleHelp(this, framePoint);
			return kMouseEventHandled;
		}
	}
	setCalibrate(false);
	// Anchor as a hover move would have: a press with no move before it
	// must not jump the value to the last anchor's.
	dragging = false;
	onMouseMoved(where, buttons);
	if (buttons.isDoubleClick())
	{
		// The move below must see no change: a reset anchored at the old
		// value would be undone at once, and an earlier lamp click would ride
		// along in the report.
		setValue(getDefaultValue());
		clickedSwitch = 0;
		startValue = getValue();
		startPoint = where;
		fine = (buttons & kShift) != 0;
		report();
	}
	dragging = true;
	setDirty(true);
	moved = false;
	onMouseMoved(where, buttons);
	return kMouseEventHandled;
}

CMouseEventResult GestureSwitches::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
	if (!enabled)
		return kMouseEventNotHandled;
	const bool shift = (buttons & kShift) != 0;
	if (!dragging)
	{
		if (where != startPoint)
		{
			startValue = getValue();
			fine = shift;
		}
		startPoint = where;
		return kMouseEventHandled;
	}
	if (shift == fine)
	{
		const double h = getHeight();
		const double dy = where.y - startPoint.y;
		// A full sweep takes three view heights, or eighteen in fine mode. With height 100 and a
		// start value of 0.5, 30 px down gives 0.4, or about 0.483 when fine.
		const double drop = fine ? dy / 3 / 6 / h : dy / 3 / h;
		const float v = static_cast<float>(std::clamp(startValue - drop, 0.0, 1.0));
		if (v != last)
		{
			moved = true;
			setValue(v);
			clickedSwitch = 0;
			report();
			setDirty(true);
		}
		last = v;
	}
	else
	{
		// Shift changed during the drag, so the anchor moves to the current point and value.
		// Otherwise the distance already covered would be rescaled by the new rate and the value
		// would jump.
		fine = !fine;
		startPoint = where;
		startValue = last;
		setValue(last);
		clickedSwitch = 0;
		report();
	}
	return kMouseEventHandled;
}

CMouseEventResult GestureSwitches::onMouseUp(CPoint& where, const CButtonState& buttons)
{
	if (!enabled)
		return kMouseEventNotHandled;
	dragging = false;
	setDirty(true);
	if (!moved && !(buttons & kRButton))
	{
		for (int lamp = 1; lamp <= 2; ++lamp)
		{
			if (!lampRect(lamp).pointInside(where))
				continue;
			clickedLamp = clickedSwitch = lamp;
			// Without a velocity the red bar disappears and only the clicked lamp lights up.
			// clickedSwitch is already set when report runs, so the listener can read which switch
			// was tested.
			velocity = 0;
			restartFade();
			report();
			break;
		}
	}
	moved = false;
	return kMouseEventHandled;
}

CMouseEventResult GestureSwitches::hover(bool over)
{
	if (!enabled)
		return kMouseEventNotHandled;
	setHoverFlag(*this, over);
	return kMouseEventHandled;
}

CMouseEventResult GestureSwitches::onMouseEntered(CPoint&, const CButtonState&) { return hover(true); }

CMouseEventResult GestureSwitches::onMouseExited(CPoint&, const CButtonState&) { return hover(false); }
