#pragma once
// State of a fade-out (mode 0) or rise-hold-fall envelope (mode 1) stepped
// by a VSTGUI timer whose target is the owning view; the view's notify runs
// the tick and its drawing reads `level`.

#include "platform/gui/CBaseObject.h"
#include "platform/gui/CVSTGUITimer.h"

class QVExt;

class QVMeterTimer
{
public:
	QVMeterTimer() = default;
	// A copy gets its own timer at its first start.
	QVMeterTimer(const QVMeterTimer& other);
	QVMeterTimer& operator=(const QVMeterTimer&) = delete;
	// Releases the timer.
	virtual ~QVMeterTimer();

	virtual VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message);

	QVExt* ext = nullptr;
	VSTGUI::SharedPointer<VSTGUI::CVSTGUITimer> timer;
	bool startRequested = false;
	double level = 0.0;
	double fadeStep = 0.2;
	int firstPeriod = 20;
	int period = 120;
	int hold = 0;
	int mode = 0;
	float envStep = 0.f;
	double meterValue = 0.0;
	bool multiply = false;

	// The trigger: start requested, level 1, owner dirty.
	void triggerFade();
	// Run from the owner's draw: when a start is requested, makes the timer
	// on first use (target: the owner) and restarts it at firstPeriod.
	void startIfRequested(VSTGUI::CBaseObject* target);

protected:
	// One tick of the fade-out: the later ticks at `period`, the level down
	// by fadeStep, and at the bottom level 0 and the timer stopped. The
	// caller redraws.
	void fadeTick();

private:
	void markOwnerDirty();
};
