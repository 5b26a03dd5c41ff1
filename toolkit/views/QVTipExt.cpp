/*
 * Turns a control's press, move, release and exit into display() and hide() requests on the shared
 * tooltip manager. With showValue off, a press or the first move shows an on/off bubble that
 * hideTimer ends. With it on, moves show the formatted value and a press holds the bubble open.
 * The shown, valueState and tipHidden flags carry the state from one call to the next.
 */
#include "toolkit/views/QVTipExt.h"

#include "toolkit/views/QVTipMan.h"

#include <cstdio>
#include <cstring>

using namespace VSTGUI;

namespace {

void copyTip(char (&dst)[255], const char* src)
{
	// A null source leaves the old text, so setTipTexts() with only a title keeps the other three.
	if (src)
		std::snprintf(dst, sizeof(dst), "%s", src);
}

bool isTripleDash(const char* s) { return std::strcmp(s, "---") == 0; }

} // namespace

QVTipExt::QVTipExt(CView* owner, QVTipMan* tipMan) : owner(owner), tipMan(tipMan) {}

QVTipExt::QVTipExt(const QVTipExt& other)
    : owner(other.owner), tipHidden(other.tipHidden), showValue(other.showValue), below(other.below),
      valueState(other.valueState), offAtZero(other.offAtZero), tipsOff(other.tipsOff), shown(other.shown),
      anchorMode(other.anchorMode), tipMan(other.tipMan)
{
	std::memcpy(title, other.title, sizeof(title));
	std::memcpy(onText, other.onText, sizeof(onText));
	std::memcpy(offText, other.offText, sizeof(offText));
	std::memcpy(unitText, other.unitText, sizeof(unitText));
	std::memcpy(naText, other.naText, sizeof(naText));
}

QVTipExt::~QVTipExt()
{
	if (hideTimer)
		hideTimer->stop();
}

void QVTipExt::setTipTexts(const char* newTitle, const char* newOn, const char* newOff, const char* newUnit)
{
	copyTip(title, newTitle);
	copyTip(onText, newOn);
	copyTip(offText, newOff);
	copyTip(unitText, newUnit);
}

CPoint QVTipExt::getViewCenter()
{
	const CRect r = owner->getViewSize();
	CPoint c(r.left + r.getWidth() / 2, r.top + r.getHeight() / 2);
	// For a view from y 20 to 60, the centre 40 becomes 20, or 60 with below set.
	const int half = static_cast<int>(r.getHeight() / 2);
	c.y += below ? half : -half;
	owner->localToFrame(c);
	return c;
}

CPoint QVTipExt::tipAnchor()
{
	CPoint c = getViewCenter();
	if (anchorMode == 1)
		c.x += owner->getWidth() / 2;
	return c;
}

void QVTipExt::restartHideTimer()
{
	if (!hideTimer)
		hideTimer = owned(new CVSTGUITimer(owner, 2000, false));
	hideTimer->stop();
	hideTimer->start();
	tipHidden = false;
}

// Callers have checked tipMan. A held bubble loses its pending move and is hidden by the manager's
// next idle update().
void QVTipExt::releaseHold()
{
	if (tipMan->heldOpen)
	{
		tipMan->resizePending = false;
		tipMan->hideRequested = true;
	}
	tipMan->heldOpen = false;
}

void QVTipExt::displayTip(float value)
{
	if (!tipMan)
		return;
	if (!showValue && shown)
		return;
	shown = true;
	const CPoint anchor = tipAnchor();
	if (showValue)
		return;
	// Exactly 0.5 reads as off; empty texts fall back to the built-in words.
	const char* line = value > 0.5f ? (onText[0] ? onText : "On") : (offText[0] ? offText : "Off");
	tipMan->display(title, line, anchor, below, CRect(), 11, owner);
}

void QVTipExt::processMouseDown(float value)
{
	if (!isTripleDash(onText))
		shown = false;
	if (!tipMan || tipsOff || !title[0] || isTripleDash(onText))
		return;
	if (!(shown && !showValue))
	{
		// The press only arms the value display: clearing valueState lets processMouseMoved() show
		// values again after a release.
		if (showValue)
		{
			shown = true;
			tipMan->heldOpen = true;
			valueState = 0;
			return;
		}
		displayTip(value);
	}
	releaseHold();
	restartHideTimer();
}

void QVTipExt::processMouseMoved(float value, int mode, bool active)
{
	if (!tipMan || tipsOff || valueState != 0)
		return;
	if (!active)
	{
		tipMan->display(naText, "---", getViewCenter(), false, CRect(), 11, nullptr);
		if (!showValue)
			restartHideTimer();
		return;
	}
	if (!showValue)
	{
		if (!shown)
			displayTip(value);
		restartHideTimer();
		return;
	}
	if (!title[0])
		return;
	char line[300];
	// With the unit dB, 0.5 reads "0.50 dB"; zero reads "Off" when offAtZero is set.
	if (offAtZero && value == 0.f)
		std::snprintf(line, sizeof(line), "Off");
	else
		std::snprintf(line, sizeof(line), "%.2f %s", value, unitText);
	const char* heading = mode == 1 ? onText : mode == 2 ? offText : title;
	tipMan->display(heading, line, getViewCenter(), false, CRect(), 11, owner);
}

void QVTipExt::processMouseUp(float)
{
	if (!tipMan || tipsOff)
		return;
	releaseHold();
	tipMan->hide(owner);
	// Moves are ignored from here until a later press or exit clears valueState.
	if (showValue)
		valueState = 2;
}

void QVTipExt::tipMouseExited(const CPoint& point)
{
	shown = false;
	if (!tipMan || tipsOff)
		return;
	if (showValue)
		releaseHold();
	if (!title[0])
		return;
	// An exit event with the point still inside keeps an on/off bubble up.
	if (!owner->getViewSize().pointInside(point))
	{
		if (!tipHidden)
			tipMan->hide(owner);
		tipHidden = true;
	}
	valueState = 0;
	if (showValue)
		tipMan->hide(owner);
}

bool QVTipExt::tipNotify(CBaseObject* sender, IdStringPtr message)
{
	if (!CVSTGUITimer::isFiring(hideTimer, sender, message))
		return false;
	if (!tipHidden && tipMan)
		tipMan->hide(owner);
	tipHidden = true;
	// Stopping here makes the timer fire once per restart.
	hideTimer->stop();
	return true;
}
