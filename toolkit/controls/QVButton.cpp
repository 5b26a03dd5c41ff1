/*
 * Turns mouse and key input into value changes, listener reports and visual feedback. A press
 * passes the guards for help, picking, disabled and radio buttons, then sets the hover, starts the
 * flashes, toggles and reports, at once or on release with reportOnMouseUp. Two timers come back
 * through notify: clickTimer steps flashLevel, while flashTimer handles its own ticks. Moves
 * counted in touchMoves decide whether the input passes for touch, which holds back the hover
 * overlay.
 */
#include "toolkit/controls/QVButton.h"

#include "toolkit/controls/ControlPaint.h"
#include "toolkit/views/QVTipMan.h"
#include "toolkit/views/QV_Help_View.h"

#include "core/state/HostWindowHooks.h"

#include "platform/gui/CDrawContext.h"
#include "platform/gui/CFrame.h"
#include "platform/gui/VstKeyCode.h"

#include <algorithm>
#include <cstring>

using namespace VSTGUI;

QVButton::QVButton(const CRect& rect, IControlListener* listener, long tag, CBitmap*, const char* tipTitle,
                   float scale, QVTipMan* tipMan, const char* onText, const char* offText)
    : QVControl(rect, listener, tag, scale), QVTipExt(this, tipMan), flashTimer(new QVFlashTimer)
{
	setTipTexts(tipTitle, onText, offText);
	flashTimer->owner = this;
	flashTimer->steps = 7;
	flashTimer->tickPeriod = 10;
	flashTimer->rise = 0.1f;
	flashTimer->fall = 0.1f;
	flashTimer->holdTime = 15;
	flashTimer->level = 0;
	flashTimer->mode = 1;
}

QVButton::~QVButton()
{
	// The timer is reference counted and calls back into this button, so it is stopped explicitly
	// before the button goes away.
	if (clickTimer)
		clickTimer->stop();
	delete flashTimer;
}

// --- Setters ---

void QVButton::setPushButton(bool flag) { setDrawn(pushButton, flag); }

void QVButton::setLatchButton(bool flag) { setDrawn(latchButton, flag); }

void QVButton::setRadio(bool flag) { radio = flag; }

void QVButton::setIsTouch(bool flag) { setDrawn(isTouch, flag); }

void QVButton::checkIsTouch()
{
	// With 4 counted moves the press is a touch, with 5 it is not. The count then restarts for the
	// next press.
	setIsTouch(touchMoves <= 4);
	touchMoves = 0;
}

void QVButton::setDrawLatchedOverlay(bool flag) { setDrawn(drawLatchedOverlay, flag); }

void QVButton::setOffColor(CColor colour) { setDrawn(offColor, colour); }

void QVButton::setOnColor(CColor colour)
{
	// Overwrites flashColor, as setOverlayColor does too, so a flash colour of one's own has to be
	// written after both.
	flashColor = cb(colour, CColor(255, 255, 255, 255), 0.1);
	setDrawn(onColor, colour);
}

void QVButton::setOverlayColor(CColor colour)
{
	flashColor = cb(onColor, CColor(255, 255, 255, 255), 0.1);
	setDrawn(overlayColor, colour);
}

void QVButton::setFillColor(CColor colour) { setDrawn(fillColor, colour); }

// Only stores the values; nothing here asks for a redraw. They are unscaled, since drawOverlay
// multiplies them by scaler.
void QVButton::setOverlayRect(double insetX, double insetY, int mode, double offsetX, double offsetY)
{
	overlayInsetX = insetX;
	overlayInsetY = insetY;
	overlayMode = mode;
	overlayOffsetX = offsetX;
	overlayOffsetY = offsetY;
}

void QVButton::setScaleXY(float x, float y)
{
	setDrawn(scaleX, x);
	setDrawn(scaleY, y);
}

void QVButton::startTimer(int ms, float step)
{
	// The step changes sign during a flash, so each start sets it again. flashLevel and flashHold
	// are kept, and a restart in mid-flash goes on from the present level.
	flashStep = step == -1.f ? defaultFlashStep : step;
	// Zero or negative times become 1 ms; a negative number cast to unsigned would give a huge
	// period.
	const uint32_t period = static_cast<uint32_t>(ms > 0 ? ms : 1);
	if (!clickTimer)
		clickTimer = owned(new CVSTGUITimer(this, period, false));
	else
		clickTimer->setFireTime(period);
	clickTimer->start();
}

// --- Helpers ---

void QVButton::toggleValue() { value = value == getMax() ? getMin() : getMax(); }

void QVButton::endEditGesture()
{
	if (!editing)
		return;
	// Cleared before the call, so a nested or later call ends at the test above and the gesture is
	// closed once.
	editing = false;
	sendEndEdit();
	setDirty(true);
}

void QVButton::hideTip()
{
	if (tipMan && !tipHidden)
		tipMan->hide(this);
}

bool QVButton::coveredAt(const CPoint& where) const
{
	CFrame* frame = getFrame();
	CView* parent = getParentView();
	// A button directly on the frame has no container of its own to look for, so it never counts
	// as covered.
	if (!frame || !parent || parent == frame)
		return false;
	CPoint p = where;
	localToFrame(p);
	// The frame lists the views under the point. A sibling on top still has this parent in its
	// chain, so only a view from another branch makes the answer true.
	const auto chain = frame->getViewChainAt(p);
	return std::find(chain.begin(), chain.end(), parent) == chain.end();
}

void QVButton::armFlash() { flashTimer->arm(); }

bool QVButton::toggleHelpAt(const CPoint& where)
{
	if (!helpView)
		return false;
	setHover(false);
	// localToFrame changes its argument, so a copy keeps the caller's point in its own
	// coordinates.
	CPoint framePoint = where;
	localToFrame(framePoint);
	helpView->toggleHelp(this, framePoint);
	return true;
}

// --- Mouse ---

CMouseEventResult QVButton::onQVMouseMoved(CPoint&, const CButtonState&) { return kMouseEventHandled; }

CMouseEventResult QVButton::onQVMouseEntered(CPoint&, const CButtonState&) { return kMouseEventHandled; }

CMouseEventResult QVButton::onQVMouseExited(CPoint&, const CButtonState&) { return kMouseEventHandled; }

CMouseEventResult QVButton::onQVMouseUp(CPoint&, const CButtonState&) { return kMouseEventHandled; }

CMouseEventResult QVButton::onQVMouseDown(CPoint&, const CButtonState&) { return kMouseEventHandled; }

// The order of the guards matters: help and picking also work on a disabled button, and a radio
// button that is on ignores the press instead of switching off. A press without the left button
// still gets hover and flash, but neither toggles nor reports.
CMouseEventResult QVButton::onMouseDown(CPoint& where, const CButtonState& buttons)
{
	lastButtons = buttons;
	if ((buttons & kRButton) && helpView && carriesHelp())
	{
		toggleHelpAt(where);
		return kMouseEventHandled;
	}
	if (picked)
	{
		valueChanged();
		return kMouseMoveEventHandledButDontNeedMoreEvents;
	}
	pressed = true;
	if (!enabled || !canSee)
		return kMouseEventHandled;
	if (radio && value > 0.5f)
		return kMouseEventHandled;
	checkIsTouch();
	setHover(true);
	if (pushButton)
		startTimer(30, 0.25f);
	// Has to run before the toggle: the old value tells that the button is going on. Going off
	// gives no flash, while a push button flashes either way.
	if (flashOnPress && (value < 0.5f || pushButton))
		armFlash();
	if (!(buttons & kLButton))
		return kMouseEventNotHandled;
	if (!pushButton || latchButton)
		toggleValue();
	processMouseDown(value);
	if (!reportOnMouseUp && getListener())
	{
		// The listener may delete this button while being told.
		const bool stop = stopAfterReport;
		valueChanged();
		if (stop)
			return kMouseMoveEventHandledButDontNeedMoreEvents;
	}
	CMouseEventResult result = onQVMouseDown(where, buttons);
	if (endEventAfterReport && !reportOnMouseUp)
		result = kMouseMoveEventHandledButDontNeedMoreEvents;
	return result;
}

CMouseEventResult QVButton::onMouseUp(CPoint& where, const CButtonState& buttons)
{
	if (!enabled || !canSee)
		return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
	// A release off the button cancels the press as leaving it does, also
	// when no move outside came before.
	if (reportOnMouseUp && pressed && !getViewSize().pointInside(where))
		cancelPress();
	if (reportOnMouseUp && getListener())
	{
		// Copied first, as on the press, so that no member is read after the report when
		// stopAfterReport is set.
		const bool stop = stopAfterReport;
		valueChanged();
		if (stop)
			return kMouseMoveEventHandledButDontNeedMoreEvents;
	}
	endEditGesture();
	pressed = false;
	CMouseEventResult result = onQVMouseUp(where, buttons);
	if (endEventAfterReport && reportOnMouseUp)
		result = kMouseMoveEventHandledButDontNeedMoreEvents;
	return result;
}

void QVButton::cancelPress()
{
	setValue(0.f);
	setHover(false);
}

CMouseEventResult QVButton::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
	const bool inside = getViewSize().pointInside(where);
	if (enabled && inside)
	{
		++touchMoves;
		// The fifth move inside ends the touch state, and only from then on does drawOverlay show
		// the hover.
		setIsTouch(touchMoves <= 4);
		setHover(true);
	}
	if (inside)
	{
		if (tipMan)
			processMouseMoved(value, 0, enabled);
		return onQVMouseMoved(where, buttons);
	}
	if (reportOnMouseUp && pressed)
		cancelPress();
	return kMouseEventNotHandled;
}

CMouseEventResult QVButton::onMouseEntered(CPoint& where, const CButtonState& buttons)
{
	if (enabled)
		setHover(true);
	shown = false;
	return onQVMouseEntered(where, buttons);
}

CMouseEventResult QVButton::onMouseExited(CPoint& where, const CButtonState& buttons)
{
	endEditGesture();
	pressed = false;
	// A view over the button inside its own container (its caption) keeps
	// the hover; a page opened over it takes it.
	const bool outside = !isInside(where, getMouseableArea()) || coveredAt(where);
	if (outside || alwaysMouseExit)
	{
		hideTip();
		setHover(false);
	}
	// Moving onto a view in the same container keeps the count, even when alwaysMouseExit has
	// dropped the hover.
	if (outside)
		touchMoves = 0;
	tipMouseExited(where);
	return onQVMouseExited(where, buttons);
}

int32_t QVButton::onKeyDown(VstKeyCode& key)
{
	if (key.virt != VKEY_RETURN || key.modifier != 0)
		return -1;
	toggleAndReport();
	return 1;
}

void QVButton::toggleAndReport()
{
	toggleValue();
	// toggleValue writes the value directly, so the redraw has to be requested here.
	invalid();
	beginEdit();
	valueChanged();
	endEdit();
}

bool QVButton::toggleClick(CPoint& where, const CButtonState& buttons, bool helpOnRight,
                           CMouseEventResult& result)
{
	result = kMouseDownEventHandledButDontNeedMovedOrUpEvents;
	if (!enabled || !canSee)
		return false;
	if (helpOnRight && (buttons & kRButton) && carriesHelp())
		toggleHelpAt(where);
	// A right click therefore ends as not handled even after it has toggled the help.
	if (!(buttons & kLButton))
	{
		result = kMouseEventNotHandled;
		return false;
	}
	toggleAndReport();
	return true;
}

CRect QVButton::placeCornerArea()
{
	const CRect area = getShapedRect(getViewSize(), 1.2, 11);
	setMouseableArea(area);
	return area;
}

CMouseEventResult QVButton::exitArea(CPoint& where, const CRect& area)
{
	if (!isInside(where, area))
	{
		hideTip();
		setHover(false);
	}
	tipMouseExited(where);
	return kMouseEventHandled;
}

// --- Timers ---

void QVButton::clickTimerTick()
{
	// Holds the full level for 7 ticks. With a step of 0.25 and 30 ms per tick, a flash from 0
	// takes 4 ticks up, 7 held and 4 down: 15 ticks, about 450 ms.
	if (flashHold > 0)
	{
		--flashHold;
		return;
	}
	flashLevel += flashStep;
	if (flashLevel >= 1.f)
	{
		flashLevel = 1.f;
		flashHold = 7;
		flashStep = -flashStep;
	}
	else if (flashLevel <= 0.f)
	{
		clickTimer->stop();
		flashLevel = 0.f;
		// After a touch no exit may follow to clear the hover, so the end of the flash does it.
		if (isTouch)
		{
			setHover(false);
			touchMoves = 0;
		}
	}
	setDirty(true);
}

CMessageResult QVButton::notify(CBaseObject* sender, IdStringPtr message)
{
	if (!message || std::strcmp(message, kMsgTimer) != 0)
		return kMessageNotified;
	// Timers are told apart by the sender's identity. One that is neither of the button's own goes
	// to the tooltip mixin.
	if (clickTimer && sender == clickTimer)
		clickTimerTick();
	else if (flashTimer->timer && sender == flashTimer->timer)
		flashTimer->notify(sender, message);
	else
		tipNotify(sender, message);
	return kMessageNotified;
}

// --- Drawing ---

void QVButton::draw(CDrawContext* context)
{
	// Painted before the base draw, so whatever that draws lies on top of the overlay.
	if (canSee && showOverlay)
		drawOverlay(context);
	flashTimer->startIfArmed(this);
	QVExt::draw(context);
	if (drawFrame && canSee)
		drawControlFrame(context);
}

void QVButton::drawOverlay(CDrawContext* context)
{
	// Latched and hover strengths add up. With overlayAlpha 0.1, a latched button at value 1 under
	// the pointer gets 0.2 * (0.6 + 0.4) = 0.2; a plain hover at value 0 gets 0.1 * 0.4 = 0.04.
	float strength = 0.f;
	if (drawLatchedOverlay && latchButton && value > 0.5f)
		strength = overlayAlpha;
	if (mouseOver && !isTouch)
		strength += overlayAlpha;
	if (strength == 0.f)
		return;
	CRect r = getSmallerPx(getViewSize(), overlayInsetX * scaler, overlayInsetY * scaler, 3);
	r.offset(overlayOffsetX * scaler, overlayOffsetY * scaler);
	const CColor colour = alpha(overlayColor, (value * 0.6 + 0.4) * strength);
	controlpaint::fillRoundRect(context, r, cornerRadius * scaler, colour);
}

void QVButton::drawControlFrame(CDrawContext* context)
{
	CColor none = kTransparentCColor;
	makeHoverButton(context, getViewSize(), 1, cornerRadius * scaler, none, 1, glassAmount, false, false);
}
