#pragma once
// A widget's own periodic timer: made on first use with the widget as its
// target, released with the widget. A copy of the widget makes its own.

#include "platform/gui/CBaseObject.h"
#include "platform/gui/CVSTGUITimer.h"

#include <cstdint>

class QVOwnTimer
{
public:
	explicit QVOwnTimer(VSTGUI::CBaseObject* target) : target(target) {}
	QVOwnTimer(const QVOwnTimer&) = delete;
	QVOwnTimer& operator=(const QVOwnTimer&) = delete;

	// Makes the timer when there is none, sets the period and (re)starts it.
	void start(uint32_t ms);
	void stop();
	// Makes the timer when there is none; (re)starts it when on, else stops it.
	void runIf(bool on, uint32_t ms);
	// Whether sender is this timer and the message its firing.
	bool fired(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) const;
	// The period for the next firing (also inside the timer's callback).
	void setPeriod(uint32_t ms);

	bool exists() const { return timer != nullptr; }
	bool running() const { return timer && timer->isRunning(); }
	uint32_t period() const { return timer ? timer->getFireTime() : 0; }

private:
	void make(uint32_t ms);

	VSTGUI::CBaseObject* target;
	VSTGUI::SharedPointer<VSTGUI::CVSTGUITimer> timer;
};
