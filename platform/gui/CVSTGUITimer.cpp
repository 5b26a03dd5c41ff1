/*
 * Drives a periodic callback through the run loop. Starting registers the timer with RunLoop,
 * stopping withdraws it, and the running flag records which state holds; each firing arrives in
 * onTimer.
 */
#include "platform/gui/CVSTGUITimer.h"

#include <algorithm>

namespace VSTGUI {

CVSTGUITimer::CVSTGUITimer (CBaseObject* target, uint32_t fireTime, bool doStart)
    : target (target), fireTime (std::max<uint32_t> (fireTime, 1))
{
	if (doStart)
		start ();
}

CVSTGUITimer::CVSTGUITimer (CallbackFunc callback, uint32_t fireTime, bool doStart)
    : callback (std::move (callback)), fireTime (std::max<uint32_t> (fireTime, 1))
{
	if (doStart)
		start ();
}

CVSTGUITimer::~CVSTGUITimer () { stop (); }

bool CVSTGUITimer::start ()
{
	RunLoop::startTimer (this, fireTime);
	running = true;
	return true;
}

bool CVSTGUITimer::stop ()
{
	if (!running)
		return false;
	RunLoop::stopTimer (this);
	running = false;
	return true;
}

bool CVSTGUITimer::setFireTime (uint32_t ms)
{
	// Zero is raised to 1 as in the constructors, so setting 0 on a timer already at 1 changes
	// nothing.
	ms = std::max<uint32_t> (ms, 1);
	if (ms == fireTime)
		return true;
	fireTime = ms;
	if (running)
		start ();
	return true;
}

bool CVSTGUITimer::isFiring (const CVSTGUITimer* timer, const CBaseObject* sender, IdStringPtr message)
{
	return timer && sender == timer && isMessage (message, kMsgTimer);
}

void CVSTGUITimer::onTimer ()
{
	// The target may forget this timer from inside its notify.
	remember ();
	if (callback)
		callback (this);
	else if (target)
		target->notify (this, kMsgTimer);
	// This may drop the last reference and destroy the timer, so no member is touched after it.
	forget ();
}

} // namespace VSTGUI
