/*
 * Reports a press to the listener without changing a value, and paints a dark sheet under the
 * artwork.
 */
#include "app/views/Transpose.h"

#include "artwork/SVGPathView.h"

#include "platform/gui/CDrawContext.h"

using namespace VSTGUI;

Transpose::Transpose(const CRect& rect, IControlListener* listener, long tag, float scale)
    : ArtworkOverlay(rect, listener, tag, scale)
{}

CMouseEventResult Transpose::onMouseDown(CPoint&, const CButtonState&)
{
	if (listener)
		listener->valueChanged(this);
	return kMouseEventHandled;
}

void Transpose::drawImage(CDrawContext* context)
{
	const CRect v = getViewSize();
	context->setFillColor(alpha(kBlackCColor, 0.8));
	context->drawRect(v, kDrawFilled);
	// Without an artwork store the sheet is still drawn, just with no picture on it.
	if (artwork)
		artwork->mSVG_KEYBOARD_TRANSPOSE.draw(context, v, 3, kTransparentCColor, false, 0);
}
