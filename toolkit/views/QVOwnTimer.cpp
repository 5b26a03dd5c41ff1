/*
 * Wraps a timer that is created on demand and then reused for later starts.
 */
#include "toolkit/views/QVOwnTimer.h"

using namespace VSTGUI;

void QVOwnTimer::make(uint32_t ms)
{
	if (!timer)
		timer = makeOwned<CVSTGUITimer>(target, ms, false);
}

void QVOwnTimer::start(uint32_t ms)
{
	make(ms);
	timer->stop();
	timer->setFireTime(ms);
	timer->start();
}

void QVOwnTimer::stop()
{
	if (timer)
		timer->stop();
}

void QVOwnTimer::runIf(bool on, uint32_t ms)
{
	if (on)
		start(ms);
	else
	{
		// Made even when off, so that exists() and period() can answer; an existing timer keeps
		// its old period.
		make(ms);
		stop();
	}
}

void QVOwnTimer::setPeriod(uint32_t ms)
{
	if (timer)
		timer->setFireTime(ms);
}

bool QVOwnTimer::fired(CBaseObject* sender, IdStringPtr message) const
{
	return CVSTGUITimer::isFiring(timer.get(), sender, message);
}
