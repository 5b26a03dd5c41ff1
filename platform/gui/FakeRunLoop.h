#pragma once
// A run loop for headless tests: time stands still until the test advances
// it, and then every timer that came due fires in order of its due time.
// Descriptors are accepted and recorded, never polled.
#include "platform/gui/RunLoop.h"

#include <cstdint>
#include <vector>

namespace VSTGUI {

class FakeRunLoop : public X11::IRunLoop
{
public:
	bool registerEventHandler (int fd, X11::IEventHandler* handler) override;
	bool unregisterEventHandler (X11::IEventHandler* handler) override;
	bool registerTimer (uint64_t intervalMs, X11::ITimerHandler* handler) override;
	bool unregisterTimer (X11::ITimerHandler* handler) override;

	// Moves the clock forward by `ms`, firing each timer as often as it
	// comes due on the way. Returns the number of firings.
	int advance (uint64_t ms);
	// Fires every registered timer once, whatever its period.
	int fireAll ();

	uint64_t now () const { return clock; }
	size_t timerCount () const { return timers.size (); }
	size_t eventHandlerCount () const { return events.size (); }
	bool hasTimer (const X11::ITimerHandler* handler) const;
	// Period of a registered timer, 0 when not registered.
	uint64_t intervalOf (const X11::ITimerHandler* handler) const;

private:
	struct Timer
	{
		X11::ITimerHandler* handler;
		uint64_t intervalMs;
		uint64_t due;
	};
	std::vector<Timer> timers;
	std::vector<X11::IEventHandler*> events;
	uint64_t clock = 0;
};

} // namespace VSTGUI
