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
		drawWaveform(context, traceRect(rect, getScaler()));
	drawCubicCurve(context, rect);
}
