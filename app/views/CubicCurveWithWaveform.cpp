#include "app/views/CubicCurveWithWaveform.h"

CubicCurveWithWaveform::CubicCurveWithWaveform(const CRect& rect, IControlListener* listener, long tag,
                                               float scale)
    : CubicCurve(rect, listener, tag, scale), ScrollingViewExt(this)
{}

void CubicCurveWithWaveform::setShowTrace(bool show)
{
	if (show == showTrace)
		return;
	showTrace = show;
	setDirty(true);
}

void CubicCurveWithWaveform::drawView(CDrawContext* context, CRect rect)
{
	if (showTrace)
	{
		// The level labels' plates are translucent and drawn over the trace:
		// the trace stops at their frames (s wide) so that they read at every
		// level. Without the curve there are no labels.
		const float s = getScaler();
		CRect plates[2] = {labelRect(rect, true), labelRect(rect, false)};
		for (CRect& plate : plates)
			plate.extend(s / 2, s / 2);
		drawWaveform(context, traceRect(rect, s), std::span<const CRect>(plates, isShowCurve() ? 2 : 0));
	}
	drawCubicCurve(context, rect);
}
