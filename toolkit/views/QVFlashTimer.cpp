/*
 * Runs a flash level up and down again on timer ticks. arm() only prepares it and makes the owner
 * dirty; the draw that follows calls startIfArmed(), and from then on notify() moves the level at
 * each tick until it stops the timer and sets finished.
 */
#include "toolkit/views/QVFlashTimer.h"

#include <cmath>

using namespace VSTGUI;

QVFlashTimer::QVFlashTimer(const QVFlashTimer& other)
    : steps(other.steps), owner(other.owner), level(other.level), fall(other.fall), rise(other.rise),
      holdTime(other.holdTime), elapsed(other.elapsed), direction(other.direction), counter(other.counter),
      mode(other.mode), tickPeriod(other.tickPeriod), silent(other.silent), finished(other.finished)
{}

QVFlashTimer::~QVFlashTimer()
{
	if (timer)
		timer->stop();
}

void QVFlashTimer::redraw()
{
	if (owner)
		owner->setDirty(true);
}

void QVFlashTimer::stopTimer()
{
	if (timer)
		timer->stop();
}

void QVFlashTimer::arm()
{
	elapsed = 0;
	direction = 1;
	level = 0.001f;
	finished = false;
	armed = true;
	redraw();
}

void QVFlashTimer::startIfArmed(CBaseObject* target)
{
	if (!armed)
		return;
	// The period is fixed here: a later change of tickPeriod does not reach a timer already made.
	if (!timer)
		timer = owned(new CVSTGUITimer(target, static_cast<uint32_t>(tickPeriod), false));
	armed = false;
	timer->start();
}

CMessageResult QVFlashTimer::notify(CBaseObject* sender, IdStringPtr message)
{
	if (!CVSTGUITimer::isFiring(timer, sender, message))
		return kMessageNotified;
	if (mode == 0)
	{
		// With 7 steps the counter runs 0 to 7 and back in 14 ticks. The rise is steep, as fall
		// serves as an exponent: (1/7)^0.1 is about 0.82, while the way down gives (1/7)^2, about
		// 0.02.
		const float t = counter / steps;
		level = direction > 0 ? std::pow(t, fall) : t * t;
		counter += direction;
		if (counter >= steps)
		{
			direction = -1;
			counter = static_cast<int32_t>(steps);
		}
		else if (counter <= 0)
		{
			stopTimer();
			counter = 0;
			level = 0;
			finished = true;
			redraw();
		}
	}
	else if (mode == 1)
	{
		if (direction > 0)
		{
			if (level < 1)
				level += rise;
			else if (elapsed <= holdTime)
			{
				// The level stands still during the hold, so these ticks return without a redraw.
				elapsed += static_cast<float>(timer->getFireTime());
				return kMessageNotified;
			}
			else
				direction = -1;
		}
		else if (level > 0)
			level -= fall;
		else
		{
			level = 0;
			stopTimer();
			redraw();
			finished = true;
		}
	}
	else
		return kMessageNotified;
	// silent holds back only the redraws of the ticks; the end of the flash asks for its own
	// above.
	if (!silent)
		redraw();
	return kMessageNotified;
}
