#include "app/views/Transpose.h"

#include "artwork/SVGPathView.h"

#include "platform/gui/CDrawContext.h"

using namespace VSTGUI;

namespace {

const CColor kBlack(0, 0, 0, 255);
// The artwork's own colours.
const CColor kNoTint(255, 255, 255, 0);

} // namespace

Transpose::Transpose(const CRect& rect, IControlListener* listener, long tag, float scale)
    : QVControl(rect, listener, tag, scale)
{
	labelOwner = this;
}

void Transpose::fitFont()
{
	if (!font)
		font = makeOwned<CFontDesc>("Arial", 0);
	font->setSize(10 * getScaler());
	font->setStyle(0);
}

CMouseEventResult Transpose::onMouseDown(CPoint&, const CButtonState&)
{
	if (listener)
		listener->valueChanged(this);
	return kMouseEventHandled;
}

void Transpose::drawImage(CDrawContext* context)
{
	const CRect v = getViewSize();
	context->setFillColor(alpha(kBlack, 0.8));
	context->drawRect(v, kDrawFilled);
	if (artwork)
		artwork->mSVG_KEYBOARD_TRANSPOSE.draw(context, v, 3, kNoTint, false, 0);
}
