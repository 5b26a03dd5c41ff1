/*
 * Darkens its area for a moment: blink only arms the flash, the next draw starts it through
 * startIfArmed, and each draw then paints black at a tenth of the current level.
 */
#include "toolkit/leds/QVBlink.h"

#include "platform/gui/CDrawContext.h"

using namespace VSTGUI;

QVBlink::QVBlink(const CRect& size) : QVView(size, 1.0f)
{
	QVFlashTimer::owner = this;
	steps = 7;
	fall = 0.1f;
	rise = 0.1f;
	holdTime = 15;
	tickPeriod = 10;
	mode = 0;
	level = 0;
}

// The owner is set after the bases are copied, so that the flash timer serves this copy and not
// the original.
QVBlink::QVBlink(const QVBlink& other) : QVView(other), QVFlashTimer(other) { QVFlashTimer::owner = this; }

QVBlink::~QVBlink() = default;

void QVBlink::blink() { arm(); }

CMessageResult QVBlink::notify(CBaseObject* sender, IdStringPtr message)
{
	return QVFlashTimer::notify(sender, message);
}

CMouseEventResult QVBlink::onMouseDown(CPoint&, const CButtonState&)
{
	blink();
	return kMouseEventHandled;
}

void QVBlink::drawImage(CDrawContext* context)
{
	startIfArmed(this);
	context->setFillColor(alpha(CColor::fromRGBA(0x000000FF), level * 0.1));
	context->drawRect(getViewSize(), kDrawFilled);
}
