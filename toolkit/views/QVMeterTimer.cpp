/*
 * Steps a level over timer ticks for a flash or an envelope. triggerFade only records the request;
 * the owner's next draw calls startIfRequested, which arms the timer. Its firings come back
 * through notify, which changes the level and marks the owner dirty so that the new value gets
 * drawn.
 */
#include "toolkit/views/QVMeterTimer.h"

#include "toolkit/views/QVExt.h"

using namespace VSTGUI;

QVMeterTimer::QVMeterTimer(const QVMeterTimer& other)
    : ext(other.ext), level(other.level), fadeStep(other.fadeStep), firstPeriod(other.firstPeriod),
      period(other.period), hold(other.hold), mode(other.mode), envStep(other.envStep),
      meterValue(other.meterValue), multiply(other.multiply)
{}

QVMeterTimer::~QVMeterTimer()
{
	if (timer)
		timer->stop();
}

void QVMeterTimer::markOwnerDirty()
{
	if (ext && ext->owner)
		ext->owner->setDirty(true);
}

void QVMeterTimer::triggerFade()
{
	startRequested = true;
	level = 1;
	markOwnerDirty();
}

void QVMeterTimer::startIfRequested(CBaseObject* target)
{
	if (!startRequested)
		return;
	if (!timer)
		timer = owned(new CVSTGUITimer(target, static_cast<uint32_t>(firstPeriod), false));
	startRequested = false;
	timer->stop();
	timer->setFireTime(static_cast<uint32_t>(firstPeriod));
	timer->start();
}

void QVMeterTimer::fadeTick()
{
	if (timer->getFireTime() != static_cast<uint32_t>(period))
		timer->setFireTime(static_cast<uint32_t>(period));
	// With the defaults, level goes 1, 0.8, 0.6, 0.4, 0.2 and about 0 in five ticks, and the sixth
	// stops the timer; the 0.05 margin absorbs the rounding residue.
	if (level > 0.05)
		level -= fadeStep;
	else
	{
		level = 0;
		timer->stop();
	}
}

CMessageResult QVMeterTimer::notify(CBaseObject* sender, IdStringPtr message)
{
	if (!CVSTGUITimer::isFiring(timer, sender, message))
		return kMessageNotified;
	if (mode == 0)
	{
		fadeTick();
		markOwnerDirty();
	}
	else if (mode == 1)
	{
		if (hold > 0)
		{
			--hold;
			return kMessageNotified;
		}
		level += envStep;
		if (level >= 1)
		{
			level = 1;
			envStep = -envStep;
			// The peak lasts seven ticks without a redraw before the reversed step lowers it.
			hold = 7;
		}
		else if (level <= 0)
		{
			timer->stop();
			level = 0;
		}
		markOwnerDirty();
	}
	return kMessageNotified;
}
