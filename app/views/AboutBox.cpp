/*
 * Paints a black box with a drawing, a version line and credits, and tells the listener when the
 * mouse is released on it. The artwork and the font come from ArtworkOverlay and may each be null:
 * then the drawing or the text is left out and the black box still appears.
 */
#include "app/views/AboutBox.h"

#include "artwork/SVGPathView.h"
#include "core/services/QV_Config.h"
#include "core/state/Versions.h"

#include "platform/gui/CDrawContext.h"

#include <string>

using namespace VSTGUI;

AboutBox::AboutBox(const CRect& rect, IControlListener* listener, long tag, float scale)
    : ArtworkOverlay(rect, listener, tag, scale)
{}

// Claiming the press keeps the mouse with this box, so that the release reaches onMouseUp().
CMouseEventResult AboutBox::onMouseDown(CPoint&, const CButtonState&) { return kMouseEventHandled; }

CMouseEventResult AboutBox::onMouseUp(CPoint& where, const CButtonState&)
{
	// Only a release on the box closes it: a press dragged off is no click.
	if (getViewSize().pointInside(where) && listener)
		listener->valueChanged(this);
	return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

void AboutBox::drawImage(CDrawContext* context)
{
	const CRect v = getViewSize();
	const float s = getScaler();
	context->setFillColor(kBlackCColor);
	context->drawRect(v, kDrawFilled);

	if (artwork)
	{
		context->setLineWidth(0.7 * s);
		artwork->mSVG_ABOUT.draw(context, getSmallerRect(v, 0.3, 0.3, 3, false, -0.4), 3, kTransparentCColor,
		                         false, 0);
	}
	if (!font)
		return;

	CRect line = getSmallerRect(v, 0.98, 0.07, 1);
	char version[64];
	getSoftVersionString(version, sizeof version);
	drawLabel(context, line, version, font, kWhiteCColor, 1, 0, false, false);

	const QV_Config& texts = QV_Config::get();
	context->setFont(font);
	context->setFontColor(kWhiteCColor);
	// Reuses the version's row, moved down by 0.62 of the height: 248 in a box 400 high.
	line.offset(0, v.getHeight() * 0.62);
	context->drawString(("Developed by " + texts.developerName).c_str(), line, kCenterText);
	context->drawString(("Thank-you to " + texts.thanksNames).c_str(), getSmallerRect(v, 0.9, 0.3, 10),
	                    kCenterText);
}
