/*
 * Simulates a run loop whose clock is moved forward by advance, so that timers fire in order of
 * due time without real waiting. Each timer entry holds its handler, interval and next due time,
 * and a handler can be registered once.
 */
#include "platform/gui/FakeRunLoop.h"

#include <algorithm>

namespace VSTGUI {

bool FakeRunLoop::registerEventHandler (int fd, X11::IEventHandler* handler)
{
	if (!handler || std::find (events.begin (), events.end (), handler) != events.end ())
		return false;
	events.push_back (handler);
	return true;
}

bool FakeRunLoop::unregisterEventHandler (X11::IEventHandler* handler)
{
	auto it = std::find (events.begin (), events.end (), handler);
	if (it == events.end ())
		return false;
	events.erase (it);
	return true;
}

bool FakeRunLoop::registerTimer (uint64_t intervalMs, X11::ITimerHandler* handler)
{
	if (!handler || hasTimer (handler))
		return false;
	// An interval of 0 would keep advance firing the same timer for ever, and intervalOf uses 0 to
	// mean not registered.
	intervalMs = std::max<uint64_t> (intervalMs, 1);
	timers.push_back ({handler, intervalMs, clock + intervalMs});
	return true;
}

bool FakeRunLoop::unregisterTimer (X11::ITimerHandler* handler)
{
	auto it = std::find_if (timers.begin (), timers.end (), [&] (auto& t) { return t.handler == handler; });
	if (it == timers.end ())
		return false;
	timers.erase (it);
	return true;
}

bool FakeRunLoop::hasTimer (const X11::ITimerHandler* handler) const { return intervalOf (handler) != 0; }

uint64_t FakeRunLoop::intervalOf (const X11::ITimerHandler* handler) const
{
	auto it = std::find_if (timers.begin (), timers.end (), [&] (auto& t) { return t.handler == handler; });
	return it == timers.end () ? 0 : it->intervalMs;
}

int FakeRunLoop::advance (uint64_t ms)
{
	const uint64_t end = clock + ms;
	int fired = 0;
	for (;;)
	{
		// The earliest due timer; callbacks may add, remove or re-arm any.
		auto next = std::min_element (timers.begin (), timers.end (),
		                              [] (auto& a, auto& b) { return a.due < b.due; });
		if (next == timers.end () || next->due > end)
			break;
		clock = next->due;
		// Re-armed before the call, as the callback may change the list and invalidate next.
		// Counting from the due time avoids drift: from clock 0, an interval of 30 and advance
		// (100) fire at 30, 60 and 90.
		next->due += next->intervalMs;
		auto* handler = next->handler;
		handler->onTimer ();
		++fired;
	}
	clock = end;
	return fired;
}

int FakeRunLoop::fireAll ()
{
	// Each handler fires at most once, whatever its due time, and the clock stays put. Timers
	// added meanwhile are not in the copy.
	std::vector<X11::ITimerHandler*> snapshot;
	for (auto& t : timers)
		snapshot.push_back (t.handler);
	int fired = 0;
	for (auto* h : snapshot)
	{
		if (!hasTimer (h))
			continue;
		h->onTimer ();
		++fired;
	}
	return fired;
}

} // namespace VSTGUI
