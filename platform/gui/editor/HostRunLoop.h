#pragma once
// The host's Linux::IRunLoop seen as the GUI layer's run loop: each
// descriptor and timer the layer registers becomes one host-side handler
// object, released again when the layer unregisters it.
#include "platform/gui/RunLoop.h"
#include "platform/vst3/abi/iplugview.h"

#include <vector>

namespace VSTGUI {

class HostRunLoop : public X11::IRunLoop
{
public:
	// Keeps a reference to `hostLoop` for its lifetime.
	explicit HostRunLoop (Steinberg::Linux::IRunLoop* hostLoop);
	~HostRunLoop () override;

	bool registerEventHandler (int fd, X11::IEventHandler* handler) override;
	bool unregisterEventHandler (X11::IEventHandler* handler) override;
	bool registerTimer (uint64_t intervalMs, X11::ITimerHandler* handler) override;
	bool unregisterTimer (X11::ITimerHandler* handler) override;

	Steinberg::Linux::IRunLoop* host () const { return hostLoop.get (); }

private:
	class EventBridge;
	class TimerBridge;
	Steinberg::IPtr<Steinberg::Linux::IRunLoop> hostLoop;
	std::vector<EventBridge*> events;
	std::vector<TimerBridge*> timers;
};

} // namespace VSTGUI
