#pragma once
// The response-curve editor the jack page shows: the curve over a scrolling
// trace of recent input (the hi-hat modes show it), with a dot for every
// detected splash at the height of its level.

#include "app/views/CubicCurve.h"
#include "app/views/ScrollingViewExt.h"

class CubicCurveWithWaveform : public CubicCurve, public ScrollingViewExt
{
public:
	// The editor makes it with tag 'curv'.
	CubicCurveWithWaveform(const CRect& rect, IControlListener* listener, long tag, float scale);

	// Redraws on a change; the rings keep their samples while hidden.
	void setShowTrace(bool show);

	void drawView(CDrawContext* context, CRect rect) override;
};
