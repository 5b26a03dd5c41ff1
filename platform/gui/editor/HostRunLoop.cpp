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

bool HostRunLoop::registerEventHandler (int fd, X11::IEventHandler* handler)
{
	if (!hostLoop || !handler)
		return false;
	auto* bridge = new EventBridge (handler);
	if (hostLoop->registerEventHandler (bridge, fd) != kResultOk)
	{
		bridge->release ();
		return false;
	}
	events.push_back (bridge);
	return true;
}

bool HostRunLoop::unregisterEventHandler (X11::IEventHandler* handler)
{
	auto it = std::find_if (events.begin (), events.end (), [&] (auto* b) { return b->target == handler; });
	if (it == events.end ())
		return false;
	auto* bridge = *it;
	events.erase (it);
	bridge->target = nullptr; // a call the host already started ends quietly
	hostLoop->unregisterEventHandler (bridge);
	bridge->release ();
	return true;
}

bool HostRunLoop::registerTimer (uint64_t intervalMs, X11::ITimerHandler* handler)
{
	if (!hostLoop || !handler)
		return false;
	auto* bridge = new TimerBridge (handler);
	if (hostLoop->registerTimer (bridge, intervalMs) != kResultOk)
	{
		bridge->release ();
		return false;
	}
	timers.push_back (bridge);
	return true;
}

bool HostRunLoop::unregisterTimer (X11::ITimerHandler* handler)
{
	auto it = std::find_if (timers.begin (), timers.end (), [&] (auto* b) { return b->target == handler; });
	if (it == timers.end ())
		return false;
	auto* bridge = *it;
	timers.erase (it);
	bridge->target = nullptr;
	hostLoop->unregisterTimer (bridge);
	bridge->release ();
	return true;
}

} // namespace VSTGUI
