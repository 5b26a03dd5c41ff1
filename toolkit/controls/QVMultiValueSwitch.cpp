/*
 * Keeps a list of labelled states and shows one of them as a caption with a row of dots. Clicks,
 * the wheel and setSelected all go through showState, which changes the current state, the tooltip
 * text and the need to redraw. Only a click goes on to set the value and report it. States must be
 * added first: with none, clicks and steps change nothing and drawView stops after the background.
 */
#include "toolkit/controls/QVMultiValueSwitch.h"

#include "toolkit/controls/ControlPaint.h"

#include "platform/gui/CDrawContext.h"

#include <algorithm>
#include <cstdio>

using namespace VSTGUI;

namespace {

const CColor kWhite(255, 255, 255, 255);

template <std::size_t N>
void copyText(char (&dst)[N], const char* src)
{
	// A null source becomes an empty text, and a long one is cut to N - 1 characters plus the
	// terminator.
	std::snprintf(dst, N, "%s", src ? src : "");
}

} // namespace

QVMultiValueSwitch::QVMultiValueSwitch(const CRect& rect, IControlListener* listener, long tag,
                                       const char* tipTitle, float scale, QVTipMan* tipMan)
    : QVButton(rect, listener, tag, nullptr, tipTitle, scale, tipMan, nullptr, nullptr)
{
	useFont("Arial", 9, &scaler);
}

bool QVMultiValueSwitch::addState(const char* label, const char* name)
{
	if (stateCount >= kMaxStates)
		return false;
	copyText(labels[stateCount], label);
	copyText(names[stateCount], name);
	// The count must grow before the selection, since setSelected clamps to it and returns at once
	// while it is zero.
	++stateCount;
	setSelected(stateCount - 1);
	return true;
}

void QVMultiValueSwitch::showState(int index)
{
	if (index == currentState)
		return;
	// The index is used unchecked, so callers must bring it into range first.
	currentState = index;
	// A state without a name leaves the previous tooltip text in place.
	if (names[index][0])
		copyText(offText, names[index]);
	setDirty(true);
}

void QVMultiValueSwitch::setSelected(int index)
{
	if (stateCount == 0)
		return;
	showState(std::clamp(index, 0, stateCount - 1));
}

void QVMultiValueSwitch::increment(float)
{
	// Steps stop at the last state instead of wrapping, and wrapLimit does not apply here.
	if (stateCount > 0)
		showState(std::clamp(currentState + 1, 0, stateCount - 1));
}

void QVMultiValueSwitch::decrement(float)
{
	if (stateCount > 0)
		showState(std::clamp(currentState - 1, 0, stateCount - 1));
}

CMouseEventResult QVMultiValueSwitch::onMouseDown(CPoint& where, const CButtonState& buttons)
{
	if (!enabled || !canSee)
		return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
	if (buttons & kRButton)
	{
		toggleHelpAt(where);
		return kMouseEventHandled;
	}
	if (!(buttons & kLButton) || stateCount == 0)
		return kMouseEventHandled;

	int next = currentState + 1;
	// With four states and a wrapLimit of 3, clicks go 0, 1, 2, 0. State 3 can then be reached
	// only by the wheel or setSelected, and a click from it returns to 0.
	if (next >= stateCount || (wrapLimit != -1 && next >= wrapLimit))
		next = 0;
	showState(next);
	// Set before valueChanged so that the report carries the new state: state 2 gives 2 / 255,
	// about 0.0078.
	value = currentState / 255.f;
	// Repeated because showState returns early when the state stays the same, as with a single
	// state. Such a click still redraws and reports.
	if (names[currentState][0])
		copyText(offText, names[currentState]);
	setDirty(true);
	valueChanged();

	checkIsTouch();
	setHover(true);
	startTimer(30, 0.25f);
	if (flashOnPress)
		armFlash();
	processMouseDown(value);
	return kMouseEventHandled;
}

CMouseEventResult QVMultiValueSwitch::onMouseEntered(CPoint&, const CButtonState&)
{
	if (enabled)
		setHover(true);
	return kMouseEventNotHandled;
}

CMouseEventResult QVMultiValueSwitch::onMouseExited(CPoint& where, const CButtonState&)
{
	// Done without testing enabled, so a switch disabled under the mouse still loses its tip and
	// hover look.
	hideTip();
	setHover(false);
	tipMouseExited(where);
	return kMouseEventNotHandled;
}

CMouseEventResult QVMultiValueSwitch::onMouseMoved(CPoint& where, const CButtonState&)
{
	if (!enabled)
		return kMouseEventNotHandled;
	if (getViewSize().pointInside(where))
	{
		++touchMoves;
		setIsTouch(touchMoves <= 4);
		setHover(true);
		if (tipMan)
			processMouseMoved(value, 0, enabled);
	}
	return kMouseEventHandled;
}

void QVMultiValueSwitch::drawView(CDrawContext* context, CRect rect)
{
	CColor face = alpha(cb(fillColor, kWhite, mouseOver ? 0.2 : 0.0), active ? 1.0 : 0.5);
	if (hoverLook)
		makeHoverButton(context, rect, 1, 2 * scaler, face, 1, glassAmount, false, false);
	if (stateCount < 1)
		return;
	QVFontExt::setupFont();
	if (currentState >= 0 && labels[currentState][0] && font)
	{
		context->setFont(font);
		// The opacity runs from 0.4 when inactive to 0.9 when active and under the mouse.
		context->setFontColor(alpha(kWhite, 0.4 + (active ? 0.3 : 0.0) + (mouseOver ? 0.2 : 0.0)));
		context->drawString(labels[currentState], rect, kCenterText, true);
	}
	if (stateCount > 2 && showDots)
	{
		// A margin of 0.15 of the height below the dots keeps them clear of the
		// frame's lower edge.
		const CRect strip = getSmallerRect(getSmallerRect(rect, 0.7, 0.7, 3), 1, 0.15, 10);
		// For a 100 x 40 rect and four states the strip is 70 x 4.2, the cells are 17.5 wide with
		// a dot centred in each, and the dots are 3.36 across.
		const double cell = strip.getWidth() / stateCount;
		const double d = strip.getHeight() * 0.8;
		for (int i = 0; i < stateCount; ++i)
		{
			const CPoint c(strip.left + cell * (i + 0.5), strip.top + strip.getHeight() / 2);
			context->setFillColor(alpha(kWhite, i == currentState ? 0.5 : 0.2));
			context->drawEllipse(CRect(c.x - d / 2, c.y - d / 2, c.x + d / 2, c.y + d / 2), kDrawFilled);
		}
	}
}
