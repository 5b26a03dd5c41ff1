#include "platform/gui/editor/HostRunLoop.h"

#include "platform/vst3/sdk/fobject.h"

#include <algorithm>

namespace VSTGUI {

using namespace Steinberg;

namespace {

// A reference-counted host-side handler that calls back into the layer
// until it is detached; the host may still hold it after that.
template <class Interface, class Target>
class Bridge : public Implements<Interface>
{
public:
	explicit Bridge (Target* target) : target (target) {}

	Target* target;
};

} // namespace

class HostRunLoop::EventBridge : public Bridge<Linux::IEventHandler, X11::IEventHandler>
{
public:
	using Bridge::Bridge;
	void PLUGIN_API onFDIsSet (Linux::FileDescriptor) override
	{
		if (target)
			target->onEvent ();
	}
};

class HostRunLoop::TimerBridge : public Bridge<Linux::ITimerHandler, X11::ITimerHandler>
{
public:
	using Bridge::Bridge;
	void PLUGIN_API onTimer () override
	{
		if (target)
			target->onTimer ();
	}
};

HostRunLoop::HostRunLoop (Linux::IRunLoop* hostLoop) : hostLoop (hostLoop) {}

HostRunLoop::~HostRunLoop ()
{
	while (!events.empty ())
		unregisterEventHandler (events.back ()->target);
	while (!timers.empty ())
		unregisterTimer (timers.back ()->target);
}

namespace {

// Hands a new bridge for handler to the host (hostAdd answers the host's
// result) and keeps it in list; one the host refuses is released.
template <class B, class Handler, class HostAdd>
bool addBridge (std::vector<B*>& list, Handler* handler, HostAdd hostAdd)
{
	auto* bridge = new B (handler);
	if (hostAdd (bridge) != kResultOk)
	{
		bridge->release ();
		return false;
	}
	list.push_back (bridge);
	return true;
}

// Detaches handler's bridge, takes it back from the host and releases it.
template <class B, class Handler, class HostRemove>
bool removeBridge (std::vector<B*>& list, Handler* handler, HostRemove hostRemove)
{
	auto it = std::find_if (list.begin (), list.end (), [&] (auto* b) { return b->target == handler; });
	if (it == list.end ())
		return false;
	auto* bridge = *it;
	list.erase (it);
	bridge->target = nullptr; // a call the host already started ends quietly
	hostRemove (bridge);
	bridge->release ();
	return true;
}

} // namespace

bool HostRunLoop::registerEventHandler (int fd, X11::IEventHandler* handler)
{
	if (!hostLoop || !handler)
		return false;
	return addBridge (events, handler,
	                  [&] (EventBridge* b) { return hostLoop->registerEventHandler (b, fd); });
}

bool HostRunLoop::unregisterEventHandler (X11::IEventHandler* handler)
{
	return removeBridge (events, handler, [&] (EventBridge* b) { hostLoop->unregisterEventHandler (b); });
}

bool HostRunLoop::registerTimer (uint64_t intervalMs, X11::ITimerHandler* handler)
{
	if (!hostLoop || !handler)
		return false;
	return addBridge (timers, handler,
	                  [&] (TimerBridge* b) { return hostLoop->registerTimer (b, intervalMs); });
}

bool HostRunLoop::unregisterTimer (X11::ITimerHandler* handler)
{
	return removeBridge (timers, handler, [&] (TimerBridge* b) { hostLoop->unregisterTimer (b); });
}

} // namespace VSTGUI
