/*
 * Runs the GUI layer's timers and descriptor callbacks. RunLoop keeps one static list of timers
 * and a counted list of loops, and re-registers the timers whenever the current loop changes.
 * PollLoop waits in poll(2), calls back ready descriptors and then due timers. StandaloneRunLoop
 * joins the two by mapping handler pointers to PollLoop ids. Nothing here takes a lock, so the
 * calls belong on one thread.
 */
#include "platform/gui/RunLoop.h"

#include <poll.h>

#include <algorithm>
#include <cstdio>

namespace VSTGUI {

// ---------------------------------------------------------------- RunLoop

namespace {

struct TimerRecord
{
	// Not owned: the handler has to be stopped before it is destroyed.
	X11::ITimerHandler* handler;
	uint64_t intervalMs;
};

struct RunLoopState
{
	// Each loop is paired with its number of uses.
	std::vector<std::pair<X11::IRunLoop*, int>> loops; // last = current
	std::vector<TimerRecord> timers;

	X11::IRunLoop* current () const { return loops.empty () ? nullptr : loops.back ().first; }
};

RunLoopState& state ()
{
	static RunLoopState s;
	return s;
}

// Either side may be null: timers started without a loop have nothing to leave, and timers losing
// their last loop stay listed until another is set. The loops' register and unregister functions
// must not start or stop GUI timers, as that would resize the list being walked.
void moveTimers (X11::IRunLoop* from, X11::IRunLoop* to)
{
	// Registering again in the same loop would restart the periods for nothing.
	if (from == to)
		return;
	for (auto& t : state ().timers)
	{
		if (from)
			from->unregisterTimer (t.handler);
		if (to)
			to->registerTimer (t.intervalMs, t.handler);
	}
}

} // namespace

X11::IRunLoop* RunLoop::get () { return state ().current (); }

void RunLoop::set (X11::IRunLoop* loop)
{
	if (!loop)
		return;
	auto& s = state ();
	auto* before = s.current ();
	// A loop already listed keeps its place. After setting A, B and A again, A has two uses and B
	// is still current.
	auto it = std::find_if (s.loops.begin (), s.loops.end (), [&] (auto& e) { return e.first == loop; });
	if (it != s.loops.end ())
		++it->second;
	else
		s.loops.emplace_back (loop, 1);
	moveTimers (before, s.current ());
}

void RunLoop::release (X11::IRunLoop* loop)
{
	auto& s = state ();
	auto* before = s.current ();
	auto it = std::find_if (s.loops.begin (), s.loops.end (), [&] (auto& e) { return e.first == loop; });
	if (it == s.loops.end ())
		return;
	if (--it->second == 0)
		s.loops.erase (it);
	// The timers are unregistered from the old loop here, so it must still be alive when its last
	// use is released. Releasing a loop that was not current moves nothing.
	moveTimers (before, s.current ());
}

void RunLoop::startTimer (X11::ITimerHandler* handler, uint64_t intervalMs)
{
	auto& s = state ();
	auto* loop = s.current ();
	auto it =
	    std::find_if (s.timers.begin (), s.timers.end (), [&] (auto& t) { return t.handler == handler; });
	if (it != s.timers.end ())
	{
		// A loop may refuse a handler it already has, as StandaloneRunLoop does, so the old
		// registration goes first.
		if (loop)
			loop->unregisterTimer (handler);
		it->intervalMs = intervalMs;
	}
	else
	{
		s.timers.push_back ({handler, intervalMs});
	}
	if (loop)
		loop->registerTimer (intervalMs, handler);
}

void RunLoop::stopTimer (X11::ITimerHandler* handler)
{
	auto& s = state ();
	auto it =
	    std::find_if (s.timers.begin (), s.timers.end (), [&] (auto& t) { return t.handler == handler; });
	if (it == s.timers.end ())
		return;
	s.timers.erase (it);
	if (auto* loop = s.current ())
		loop->unregisterTimer (handler);
}

size_t RunLoop::runningTimerCount () { return state ().timers.size (); }

// --------------------------------------------------------------- PollLoop

PollLoop::Entry* PollLoop::find (int id)
{
	// The pointer holds only until entries gains or loses an element, which any callback may
	// cause; look the id up again afterwards.
	auto it = std::find_if (entries.begin (), entries.end (), [&] (auto& e) { return e.id == id; });
	return it == entries.end () ? nullptr : &*it;
}

int PollLoop::addDescriptor (int fd, Callback onReadable)
{
	int id = nextId++;
	entries.push_back ({id, fd, false, 0, {}, std::make_shared<Callback> (std::move (onReadable))});
	return id;
}

int PollLoop::addTimer (uint64_t intervalMs, Callback onTimer)
{
	int id = nextId++;
	// A zero period would leave the timer permanently due.
	intervalMs = std::max<uint64_t> (intervalMs, 1);
	entries.push_back ({id, -1, false, intervalMs, Clock::now () + std::chrono::milliseconds (intervalMs),
	                    std::make_shared<Callback> (std::move (onTimer))});
	return id;
}

bool PollLoop::remove (int id)
{
	auto it = std::find_if (entries.begin (), entries.end (), [&] (auto& e) { return e.id == id; });
	if (it == entries.end ())
		return false;
	entries.erase (it);
	return true;
}

size_t PollLoop::descriptorCount () const
{
	// A non-negative fd is what tells a descriptor from a timer. Descriptors found closed still
	// count until removed.
	return std::count_if (entries.begin (), entries.end (), [] (auto& e) { return e.fd >= 0; });
}

size_t PollLoop::timerCount () const { return entries.size () - descriptorCount (); }

void PollLoop::fireDueTimers ()
{
	auto now = Clock::now ();
	// Ids are collected first because callbacks may change entries. A timer added by one of them
	// waits for a later pass.
	std::vector<int> due;
	for (auto& e : entries)
		if (e.fd < 0 && e.due <= now)
			due.push_back (e.id);
	for (int id : due)
	{
		auto* e = find (id); // may have gone in an earlier callback
		if (!e)
			continue;
		// Done before the callback, after which e may dangle. With a period of 10 and due at 100,
		// firing at 104 gives 110; firing at 135 gives 110, already past, so 145.
		e->due += std::chrono::milliseconds (e->intervalMs);
		if (e->due <= now) // fell behind: no burst of catch-up calls
			e->due = now + std::chrono::milliseconds (e->intervalMs);
		auto callback = e->callback; // alive even if removed while running
		(*callback) ();
	}
}

bool PollLoop::runOnce (int maxWaitMs)
{
	auto now = Clock::now ();
	int timeout = maxWaitMs;
	std::vector<pollfd> fds;
	std::vector<int> ids;
	for (auto& e : entries)
	{
		if (e.closedDescriptor)
			continue;
		if (e.fd >= 0)
		{
			fds.push_back ({e.fd, POLLIN, 0});
			ids.push_back (e.id);
		}
		else
		{
			// Rounded up: with 0.4 ms left, a wait of 0 would make poll return at once, over and
			// over, until the timer came due.
			auto wait = std::chrono::ceil<std::chrono::milliseconds> (e.due - now).count ();
			wait = std::max<int64_t> (wait, 0);
			// A negative timeout means no limit, so any timer's wait replaces it.
			if (timeout < 0 || wait < timeout)
				timeout = static_cast<int> (wait);
		}
	}
	// Taken now, since the callbacks may remove the last entry.
	bool any = !entries.empty ();
	int n = ::poll (fds.data (), fds.size (), timeout);
	if (n > 0)
	{
		for (size_t i = 0; i < fds.size (); ++i)
		{
			// An earlier callback in this pass may have removed the entry.
			auto* e = find (ids[i]);
			if (!e)
				continue;
			if (fds[i].revents & POLLNVAL)
			{
				// Closed without being unregistered: watching it would spin.
				std::fprintf (stderr,
				              "run loop: descriptor %d was closed while registered; no longer watched\n",
				              e->fd);
				// The entry itself stays, so its owner can still remove it by id.
				e->closedDescriptor = true;
				continue;
			}
			// Hang-ups and errors reach the callback too; left unserved, poll would keep reporting
			// them at once.
			if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
				continue;
			auto callback = e->callback;
			(*callback) ();
		}
	}
	fireDueTimers ();
	return any;
}

void PollLoop::run (int64_t ms)
{
	// A quit requested before run starts is therefore dropped; one made in a callback ends the
	// loop after the current pass.
	quitRequested = false;
	auto end = Clock::now () + std::chrono::milliseconds (ms);
	while (!quitRequested)
	{
		// Each wait is capped at a second: with nothing due, 2500 ms is waited as 1000, 1000 and
		// 500. With ms 0 no pass is made.
		int wait = 1000;
		if (ms >= 0)
		{
			auto left = std::chrono::ceil<std::chrono::milliseconds> (end - Clock::now ()).count ();
			if (left <= 0)
				break;
			wait = static_cast<int> (std::min<int64_t> (left, wait));
		}
		runOnce (wait);
	}
}

// ------------------------------------------------------- StandaloneRunLoop

bool StandaloneRunLoop::drop (const void* handler)
{
	// Event and timer handlers share one list, keyed by address, so this serves both unregister
	// functions.
	auto it =
	    std::find_if (handlers.begin (), handlers.end (), [&] (auto& r) { return r.handler == handler; });
	if (it == handlers.end ())
		return false;
	poll.remove (it->id);
	handlers.erase (it);
	return true;
}

bool StandaloneRunLoop::registerEventHandler (int fd, X11::IEventHandler* handler)
{
	// A handler can hold one registration at a time, so watching a second descriptor takes a
	// second handler.
	if (!handler || fd < 0 ||
	    std::any_of (handlers.begin (), handlers.end (), [&] (auto& r) { return r.handler == handler; }))
		return false;
	handlers.push_back ({handler, poll.addDescriptor (fd, [handler] { handler->onEvent (); })});
	return true;
}

bool StandaloneRunLoop::unregisterEventHandler (X11::IEventHandler* handler) { return drop (handler); }

bool StandaloneRunLoop::registerTimer (uint64_t intervalMs, X11::ITimerHandler* handler)
{
	if (!handler ||
	    std::any_of (handlers.begin (), handlers.end (), [&] (auto& r) { return r.handler == handler; }))
		return false;
	// The callback holds the bare pointer, so the handler must be unregistered before it is
	// destroyed.
	handlers.push_back ({handler, poll.addTimer (intervalMs, [handler] { handler->onTimer (); })});
	return true;
}

bool StandaloneRunLoop::unregisterTimer (X11::ITimerHandler* handler) { return drop (handler); }

} // namespace VSTGUI
