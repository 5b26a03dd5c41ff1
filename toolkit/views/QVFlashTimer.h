#pragma once
// State of a flash envelope: mode 0 a curve counted in ticks, mode 1 a
// stepped rise, hold (in ms) and fall. The owning view is the timer's target
// and runs the tick from its notify.

#include "platform/gui/CBaseObject.h"
#include "platform/gui/CVSTGUITimer.h"
#include "platform/gui/CView.h"

#include <cstdint>

class QVFlashTimer
{
public:
	QVFlashTimer() = default;
	// A copy gets its own timer at its first start.
	QVFlashTimer(const QVFlashTimer& other);
	QVFlashTimer& operator=(const QVFlashTimer&) = delete;
	// Releases the timer.
	virtual ~QVFlashTimer();

	virtual VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message);

	float steps = 7.f;
	VSTGUI::CView* owner = nullptr;
	VSTGUI::SharedPointer<VSTGUI::CVSTGUITimer> timer;
	bool armed = false;
	float level = 0.f;
	float fall = 0.1f;
	float rise = 0.1f;
	float holdTime = 0.f;
	float elapsed = 0.f;
	int32_t direction = 1;
	int32_t counter = 0;
	int32_t mode = 0;
	int32_t tickPeriod = 10;
	bool silent = false;
	bool finished = false;

	// Arm: elapsed 0, rising from 0.001, not finished, owner dirty.
	void arm();
	// Run from the owner's draw: when armed, makes the timer on first use
	// (target: the owner, period tickPeriod) and starts it.
	void startIfArmed(VSTGUI::CBaseObject* target);

private:
	void redraw();
	void stopTimer();
};
