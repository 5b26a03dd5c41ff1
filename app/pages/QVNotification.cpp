/*
 * Paints a message line whose box opacity follows `level`: show() starts the timed fade, hold()
 * keeps the level at 1, and release() hands a held message over to that fade.
 */
#include "app/pages/QVNotification.h"

#include "platform/gui/CDrawContext.h"

using namespace VSTGUI;

namespace {

const CColor kBox(221, 218, 211, 255);

} // namespace

QVNotification::QVNotification(const CRect& rect, float scale)
    : QVTextLabel(rect, "Notification", 9, scale, true, kBlackCColor)
{
	setBackColor(kTransparentCColor);
	setMouseEnabled(false);
	fadeStep = kDecayStep;
	firstPeriod = kHoldMs;
	period = kIntervalMs;
	mode = 0;
	level = 0;
}

void QVNotification::show(const char* message)
{
	held = false;
	setText(message, true);
	if (isVisible() && getCanSee())
		triggerFade();
}

void QVNotification::hold(const char* message)
{
	held = true;
	setText(message, true);
	// A requested start and a running timer are both dropped first, so that no earlier fade lowers
	// the level set below.
	startRequested = false;
	if (timer)
		timer->stop();
	level = 1;
	setDirty(true);
}

void QVNotification::release()
{
	if (!held)
		return;
	held = false;
	if (isVisible() && getCanSee())
		triggerFade();
	else
		level = 0;
}

void QVNotification::drawView(CDrawContext* context, CRect rect)
{
	if (isVisible() && getCanSee() && level > 0.1)
	{
		if (drawBackground)
			drawBack(context);
		CColor box = kBox;
		// Adding 0.5 before the truncation rounds to nearest: level 0.5 gives 127.5 + 0.5, alpha
		// 128.
		box.alpha = static_cast<uint8_t>(static_cast<int>(255 * level + 0.5));
		context->setFillColor(box);
		context->drawRect(rect, kDrawFilled);
		drawLabelText(context);
	}
	setDirty(false);
}
