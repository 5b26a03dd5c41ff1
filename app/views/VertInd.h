#pragma once
// The narrow level bar beside the threshold slider of the jack page: the
// jack's output level rising from the bottom over one of two overlays. In
// the hi-hat modes the threshold zone and a bar for each hit above the
// threshold, fading out; otherwise the unit's input, smoothed and output
// levels as coloured bands. It takes no mouse input; the editor sets it.

#include "toolkit/views/QVMeterTimer.h"
#include "toolkit/views/QVView.h"

class VertInd : public QVView, public QVMeterTimer
{
public:
	VertInd(const CRect& rect, float scale);
	VertInd(const VertInd& other);

	// The hit bar's colour steps, yellow to red.
	static constexpr int kSteps = 64;

	float level = 0.f;
	CColor backColour{0, 0, 0, 255};
	float smoothingLevels[3] = {};
	bool showSmoothing = true;
	float hihatValue = 1.f;
	float hihatThreshold = 0.f;
	int hihatMode = 0;

	// The unit's input, smoothed and output levels; the output level is
	// also the bar's. Non-finite values are dropped.
	void setLevels(float l1, float l2, float l3);
	// A hi-hat hit of v: the fade restarts at full strength while shown.
	void setHihatMeter(float v);
	// Each redraws on a change; a non-finite value is dropped.
	void setLevel(float v);
	void setHihatThreshold(float v);
	void setHihatMode(int mode);

	// The colour step of the hit bar at this moment, -1 when no bar shows.
	int hitStep() const;
	static CColor stepColour(int step);

	void drawImage(CDrawContext* context) override;
	VSTGUI::CMessageResult notify(CBaseObject* sender, VSTGUI::IdStringPtr message) override;
	CBaseObject* newCopy() const override { return new VertInd(*this); }

private:
	double row(double v) const;
	void drawSmoothing(CDrawContext* context, const CRect& v);
	void drawForHihat(CDrawContext* context, const CRect& v);
	void fillBand(CDrawContext* context, double left, double right, double a, double b, const CColor& colour);
};
