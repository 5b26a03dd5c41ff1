/*
 * Steps through three instances, one per press, and shows the current one as an ordinal and a
 * brighter dot. The choice is held in state, and setState also copies its caption into the
 * button's off text. A press stores the new state before it calls the listener, then starts the
 * hover and flash effects. The same range check guards the caption, the step and the drawing, so
 * an out-of-range state never indexes the text arrays.
 */
#include "app/views/InstanceSelector.h"

#include "toolkit/views/QVTipMan.h"

#include "platform/gui/CDrawContext.h"
#include "platform/gui/CGraphicsPath.h"

#include <cstdio>

using namespace VSTGUI;

namespace {

const char* const kOrdinals[] = {"1st", "2nd", "3rd"};
const char* const kCaptions[] = {"1st Instance", "2nd Instance", "3rd Instance"};

bool validState(int state) { return state >= 0 && state <= 2; }

} // namespace

InstanceSelector::InstanceSelector(const CRect& rect, IControlListener* listener, long tag, CBitmap* bitmap,
                                   const char* tipTitle, float scale, QVTipMan* tipMan, const char* onText,
                                   const char* offText)
    : QVButton(rect, listener, tag, bitmap, tipTitle, scale, tipMan, onText, offText)
{
	useFont("Arial", 9.0, &scaler);
	cornerRadius = 1.0f;
	// The last text is the caption of state 0, not the offText argument; setState later writes the
	// current caption into the offText member.
	setTipTexts(tipTitle, onText, kCaptions[0]);
}

const char* InstanceSelector::caption(int s) { return validState(s) ? kCaptions[s] : nullptr; }

void InstanceSelector::setState(int newState)
{
	state = newState;
	// A state outside 0 to 2 is stored all the same, but the previous caption stays in place.
	if (const char* text = caption(state))
		std::snprintf(offText, sizeof(offText), "%s", text);
	setDirty(true);
}

CMouseEventResult InstanceSelector::onMouseDown(CPoint& where, const CButtonState& buttons)
{
	if (!enabled || !canSee)
		return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
	if ((buttons & kRButton) && toggleHelpAt(where))
		return kMouseEventHandled;
	const int next = state + 1;
	// Wraps around: 0 goes to 1, 1 to 2 and 2 back to 0. An out-of-range state such as 7 also
	// restarts at 0.
	setState(validState(next) ? next : 0);
	// The press does not call setValue itself, so a listener has to read state to learn the
	// choice.
	if (getListener())
		getListener()->valueChanged(this);
	checkIsTouch();
	setHover(true);
	armFlash();
	flashTimer->startIfArmed(this);
	if (!(buttons & kLButton))
		return kMouseEventNotHandled;
	processMouseDown(0.f);
	return kMouseEventHandled;
}

CMouseEventResult InstanceSelector::onMouseMoved(CPoint&, const CButtonState&)
{
	if (tipMan)
		processMouseMoved(0.f, 0, enabled);
	return kMouseEventNotHandled;
}

void InstanceSelector::tipCrossing(const CPoint& where)
{
	if (!tipMan || tipsOff || title[0] == 0)
		return;
	valueState = 0;
	if (getViewSize().pointInside(where))
		return;
	// tipHidden keeps repeated crossings outside the view from hiding the tip again.
	if (!tipHidden)
		tipMan->hide(this);
	tipHidden = true;
}

CMouseEventResult InstanceSelector::onMouseEntered(CPoint& where, const CButtonState&)
{
	tipCrossing(where);
	return kMouseEventNotHandled;
}

CMouseEventResult InstanceSelector::onMouseExited(CPoint& where, const CButtonState&)
{
	tipMouseExited(where);
	return kMouseEventNotHandled;
}

void InstanceSelector::drawImage(CDrawContext* context)
{
	const double s = scaler;
	const CRect v = getViewSize();
	QVFontExt::setupFont();
	context->setFont(font);
	context->setFontColor(alpha(CColor(255, 255, 255, 255), 0.7));

	const CRect body = getSmallerPx(v, s, s, 3);
	if (auto path = owned(context->createRoundRectGraphicsPath(body, cornerRadius * s)))
	{
		context->setFillColor(fillColor);
		context->drawGraphicsPath(path, CDrawContext::kPathFilled);
	}
	// An out-of-range state gets no ordinal, and below no dot matches it, so all three stay dim.
	if (validState(state))
		context->drawString(kOrdinals[state], v, kCenterText, true);

	const CRect a = getSmallerRect(v, 0.8f, 0.8f, 3);
	// The dots' strip is 0.8 * 0.15 = 0.12 of the view's height: 6 px in a view 50 px high.
	const CRect b = getSmallerRect(a, 1, 0.15, 9);
	// One placement code per dot, in state order; reordering them would light the wrong dot.
	const int codes[] = {0, 3, 11};
	for (int i = 0; i < 3; ++i)
	{
		context->setFillColor(alpha(CColor(255, 255, 255, 255), i == state ? 0.5 : 0.2));
		context->drawEllipse(getShapedRect(b, 1.0, codes[i]), kDrawFilled);
	}
}
