#pragma once
// The run loop the GUI layer lives on: descriptors to watch and periodic
// timers, all called back on the one GUI thread. In a plug-in the host's
// loop is wrapped behind this interface (editor/HostRunLoop.h); our own host
// and the tests use StandaloneRunLoop; headless tests use FakeRunLoop.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace VSTGUI {
namespace X11 {

class IEventHandler
{
public:
	virtual void onEvent () = 0;

protected:
	~IEventHandler () = default;
};

class ITimerHandler
{
public:
	virtual void onTimer () = 0;

protected:
	~ITimerHandler () = default;
};

// Registration may happen from inside any callback; a handler unregistered
// during a pass is not called again, not even later in the same pass.
class IRunLoop
{
public:
	virtual ~IRunLoop () = default;
	virtual bool registerEventHandler (int fd, IEventHandler* handler) = 0;
	virtual bool unregisterEventHandler (IEventHandler* handler) = 0;
	virtual bool registerTimer (uint64_t intervalMs, ITimerHandler* handler) = 0;
	virtual bool unregisterTimer (ITimerHandler* handler) = 0;
};

} // namespace X11

// The loop the GUI layer's timers run on: set by an opened frame (or by a
// test) and released when that user lets go of it. Running timers are kept
// here and follow the current loop, so none stays registered in a loop that
// is no longer in use; timers started while there is no loop wait for one.
class RunLoop
{
public:
	static X11::IRunLoop* get ();
	// Makes `loop` current (counted: the same loop may be set several times).
	static void set (X11::IRunLoop* loop);
	// Drops one use of `loop`; at its last use the timers leave it for the
	// loop that was current before it, if any.
	static void release (X11::IRunLoop* loop);

	// Periodic timers of the GUI layer (CVSTGUITimer). Starting an already
	// started handler restarts its period.
	static void startTimer (X11::ITimerHandler* handler, uint64_t intervalMs);
	static void stopTimer (X11::ITimerHandler* handler);
	static size_t runningTimerCount ();
};

// A poll(2) loop over descriptors plus millisecond timers on one thread.
// Handlers are plain callbacks keyed by an id; removing any id from inside
// a callback is safe.
class PollLoop
{
public:
	using Clock = std::chrono::steady_clock;
	using Callback = std::function<void ()>;

	int addDescriptor (int fd, Callback onReadable);
	int addTimer (uint64_t intervalMs, Callback onTimer);
	bool remove (int id);
	size_t descriptorCount () const;
	size_t timerCount () const;

	// Waits at most `maxWaitMs` for a descriptor or a due timer and serves
	// what is ready; returns false when nothing was registered to wait for.
	bool runOnce (int maxWaitMs);
	// Serves callbacks until `quit()` or until `ms` have passed (ms < 0: no limit).
	void run (int64_t ms = -1);
	void quit () { quitRequested = true; }

private:
	struct Entry
	{
		int id;
		int fd;                // -1 for timers
		bool closedDescriptor; // polled as invalid: no longer watched
		uint64_t intervalMs;
		Clock::time_point due;
		std::shared_ptr<Callback> callback;
	};
	Entry* find (int id);
	void fireDueTimers ();

	std::vector<Entry> entries;
	int nextId = 1;
	bool quitRequested = false;
};

// X11::IRunLoop over a PollLoop: the loop of our own host and of the tests.
class StandaloneRunLoop : public X11::IRunLoop
{
public:
	bool registerEventHandler (int fd, X11::IEventHandler* handler) override;
	bool unregisterEventHandler (X11::IEventHandler* handler) override;
	bool registerTimer (uint64_t intervalMs, X11::ITimerHandler* handler) override;
	bool unregisterTimer (X11::ITimerHandler* handler) override;

	PollLoop& loop () { return poll; }
	size_t registrationCount () const { return handlers.size (); }

private:
	PollLoop poll;
	struct Registration
	{
		const void* handler;
		int id;
	};
	std::vector<Registration> handlers;
	bool drop (const void* handler);
};

} // namespace VSTGUI
