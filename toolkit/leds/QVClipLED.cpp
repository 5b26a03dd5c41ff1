/*
 * Shows reported clipping as a bar that holds and then fades. setClip stores the amounts, restores
 * full alpha and starts the one timer, whose ticks in notify lower the alpha. The amounts decide
 * whether and in which green a channel is drawn, the alpha only how strongly, so the two are reset
 * separately.
 */
#include "toolkit/leds/QVClipLED.h"

#include "platform/gui/CDrawContext.h"

#include <cmath>

using namespace VSTGUI;

namespace {

constexpr uint32_t kHold = 2000;
constexpr uint32_t kFadePeriod = 30;

// The green byte of a channel's colour: a full clip is pure red.
uint8_t greenFor(float clip)
{
	// An amount of 1 gives green 0, and 0.5 gives 63 (63.5 cut to a whole number).
	return static_cast<uint8_t>(static_cast<int>((1 - QVDrawTools::normalize(clip)) * 127));
}

void fill(CDrawContext* context, const CRect& rect, const CColor& colour)
{
	context->setFrameColor(colour);
	context->setFillColor(colour);
	context->drawRect(rect, kDrawFilled);
}

} // namespace

QVClipLED::QVClipLED(const CRect& size) : QVView(size, 1.0f) {}

// The timer is not copied: the copy gets its own, bound to itself by the member initializer.
QVClipLED::QVClipLED(const QVClipLED& other)
    : QVView(other), stereo(other.stereo), leftColor(other.leftColor), rightColor(other.rightColor),
      leftClip(other.leftClip), rightClip(other.rightClip)
{}

QVClipLED::~QVClipLED() = default;

void QVClipLED::setClip(float left, float right)
{
	// A non-finite amount is no report.
	if (!std::isfinite(left))
		left = 0;
	if (!std::isfinite(right))
		right = 0;
	if (left != 0)
		leftClip = left;
	if (right != 0)
		rightClip = right;
	// A report of two zeros leaves a running hold or fade undisturbed.
	if (left + right == 0)
		return;
	leftColor.alpha = 255;
	rightColor.alpha = 255;
	setDirty(true);
	fadeTimer.start(kHold);
}

void QVClipLED::resetClip()
{
	// Zero amounts are enough to blank the bar, as drawImage skips such channels; the alpha stays
	// as it is until setClip raises it again.
	leftClip = 0;
	rightClip = 0;
	fadeTimer.stop();
	setDirty(true);
}

void QVClipLED::setStereo(bool flag) { setDrawn(stereo, flag); }

CMouseEventResult QVClipLED::onMouseDown(CPoint&, const CButtonState&)
{
	resetClip();
	return kMouseEventHandled;
}

CMessageResult QVClipLED::notify(CBaseObject* sender, IdStringPtr message)
{
	if (!fadeTimer.fired(sender, message))
		return kMessageNotified;
	// The period itself tells the phase: the first tick at 2000 ms only switches to the fade, and
	// the alpha starts to drop with the next one.
	if (fadeTimer.period() == kHold)
		fadeTimer.setPeriod(kFadePeriod);
	else
	{
		if (leftColor.alpha > 0)
			--leftColor.alpha;
		// Both channels fade on the left one's count, so a single test ends the timer.
		rightColor.alpha = leftColor.alpha;
		if (leftColor.alpha == 0)
			fadeTimer.stop();
	}
	setDirty(true);
	return kMessageNotified;
}

void QVClipLED::drawImage(CDrawContext* context)
{
	leftColor.green = greenFor(leftClip);
	rightColor.green = greenFor(rightClip);
	const CRect view = getViewSize();
	if (!stereo)
	{
		if (leftClip > 0)
		{
			CRect bar = view;
			bar.offset(0, 0.5);
			fill(context, bar, leftColor);
		}
		return;
	}
	// Both halves use this same edge: a view 101 wide is split 50 from its left.
	const double middle = view.left + static_cast<float>((view.getWidth() - 1) * 0.5);
	if (leftClip > 0)
		fill(context, CRect(view.left, view.top, middle, view.bottom), leftColor);
	if (rightClip > 0)
		fill(context, CRect(middle, view.top, view.right, view.bottom), rightColor);
}
