#pragma once
// A periodic timer on the GUI thread: every period it sends "timer fired"
// to its target (or calls its callback) until stopped. Timers run on the
// current run loop (RunLoop.h); the last forget stops and destroys one.
#include "platform/gui/CBaseObject.h"
#include "platform/gui/RunLoop.h"

#include <functional>

namespace VSTGUI {

class CVSTGUITimer : public CBaseObject, private X11::ITimerHandler
{
public:
	static constexpr const IdStringPtr& kMsgTimer = VSTGUI::kMsgTimer;
	using CallbackFunc = std::function<void (CVSTGUITimer*)>;

	// The first firing comes one period after start.
	CVSTGUITimer (CBaseObject* target, uint32_t fireTime = 100, bool doStart = false);
	CVSTGUITimer (CallbackFunc callback, uint32_t fireTime = 100, bool doStart = true);
	~CVSTGUITimer () override;

	bool start ();
	// Answers whether it was running. Allowed inside its own callback.
	bool stop ();
	// On a running timer: stop, set, restart; inside the callback the new
	// period applies from the next firing on.
	bool setFireTime (uint32_t ms);
	uint32_t getFireTime () const { return fireTime; }
	bool isRunning () const { return running; }
	// Whether a notification is this timer's firing: sender is timer (a
	// null timer never fires) and the message "timer fired".
	static bool isFiring (const CVSTGUITimer* timer, const CBaseObject* sender, IdStringPtr message);

private:
	void onTimer () override;

	CBaseObject* target{nullptr};
	CallbackFunc callback;
	uint32_t fireTime;
	bool running{false};
};

} // namespace VSTGUI
