#pragma once
// A round lamp whose brightness follows a signal: a rise lights it at once,
// and after the hold time (counted from the first draw that shows the rise)
// the level halves every 20 ms until dark. In no-decay mode it follows the
// value both ways and runs no timer.

#include "toolkit/views/QVOwnTimer.h"
#include "toolkit/views/QVView.h"

class QVSignalLED : public QVView
{
public:
	QVSignalLED(const CRect& size, float scale, float diameter);
	QVSignalLED(const QVSignalLED& other);
	~QVSignalLED() override;

	float value = 0.f;
	int diameter;
	bool restartPending = false;
	int holdTime = 100;
	CColor ledColor = CColor::fromRGBA(0x428407FF);
	bool noDecay = false;
	float exponent = 0.5f;

	// Taken when above the current value, or, without decay, when different.
	void setValue(float v);
	float getValue() const { return value; }
	void setHoldTime(int ms) { holdTime = ms; }
	void setLEDColor(CColor colour);
	void setNoDecay(bool flag);
	void setExpScaler(float value);
	// Clears the restart; unless without decay, runs the timer at the hold time.
	void startTimer();

	bool timerRunning() const { return decayTimer.running(); }

	VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;
	void drawImage(CDrawContext* context) override;
	CBaseObject* newCopy() const override { return new QVSignalLED(*this); }

private:
	uint32_t holdPeriod() const;

	QVOwnTimer decayTimer{this};
};
