/*
 * Draws filled, bevelled and rounded backgrounds at the current scale. A round panel chooses its
 * look by style at each draw, from fields that its setters change. The inside panel instead works
 * out its own rectangle from the frame size in checkSize and paints itself in one step.
 */
#include "toolkit/views/QVPanels.h"

#include "platform/gui/CDrawContext.h"
#include "platform/gui/CFrame.h"
#include "platform/gui/CGraphicsPath.h"

using namespace VSTGUI;

QVPanel::QVPanel(const CRect& rect, CColor colour, float scale) : QVView(rect, scale), colour(colour) {}

void QVPanel::drawImage(CDrawContext* context)
{
	context->setFillColor(colour);
	context->drawRect(getViewSize(), kDrawFilled);
}

QVRoundPanel::QVRoundPanel(const CRect& rect, CColor frameColour, CColor backColour, float frameWidth,
                           float cornerRadius, float scale)
    : QVView(rect, scale), QVGlass(this), frameColour(frameColour), backColour(backColour),
      frameWidth(frameWidth), cornerRadius(cornerRadius)
{}

QVRoundPanel::QVRoundPanel(const QVRoundPanel& other)
    : QVView(other), QVGlass(this), frameColour(other.frameColour), backColour(other.backColour),
      frameWidth(other.frameWidth), cornerRadius(other.cornerRadius), dim(other.dim), style(other.style),
      highlight(other.highlight)
{
	// QVGlass is built on this rather than copied, because its owner pointer must name the new
	// panel; the flag therefore has to be carried over by hand.
	glass = other.glass;
}

void QVRoundPanel::drawView(CDrawContext* context, CRect rect)
{
	const double s = scaler;
	// While resizing, style 1 falls through to the basic panel below.
	if (style == 1 && !resizing)
	{
		CColor face = cb(backColour, kBlackCColor, dim * 0.1);
		makeHoverButton(context, rect, s, cornerRadius * s, face, 1, 0, false, false);
		return;
	}
	// This style returns early, so it shows neither the highlight nor the glass.
	if (style == 3)
	{
		if (auto path = owned(context->createRoundRectGraphicsPath(getViewSize(), cornerRadius * s)))
		{
			context->setFillColor(dim ? alpha(backColour, 0.2) : backColour);
			context->drawGraphicsPath(path, CDrawContext::kPathFilled);
		}
		return;
	}
	drawBasicPanel(context, rect, frameWidth, cornerRadius, s, frameColour, backColour, resizing, dim);
	drawMore(context, rect);
	if (glass && !resizing)
		drawGlass(context, rect, frameWidth * cornerRadius * s, 0.05, -1, false, false);
}

void QVRoundPanel::drawMore(CDrawContext* context, CRect rect)
{
	if (!highlight)
		return;
	context->setFillColor(alpha(CColor(255, 0, 0), 0.3));
	context->drawRect(getSmallerRect(rect, 0.8, 0.03, 10), kDrawFilled);
}

void QVRoundPanel::setBackColor(CColor colour)
{
	backColour = colour;
	setDirty(true);
}

void QVRoundPanel::setDim(bool flag) { setDrawn(dim, flag); }

void QVRoundPanel::setStyle(int value) { setDrawn(style, value); }

QVInsidePanel::QVInsidePanel(const CRect& rect, float scale, CColor colour, int cornerRadius, int width)
    : QVView(rect, scale), colour(colour), cornerRadius(cornerRadius),
      width(width == 0 ? static_cast<int>(rect.getWidth()) : width)
{}

void QVInsidePanel::checkSize()
{
	CFrame* frame = getFrame();
	// Without a recorded first width there is no factor to compute, and the division below would
	// be by zero.
	if (!frame || firstFrameRect.getWidth() <= 0)
		return;
	const CRect now = frame->getViewSize();
	if (now.getWidth() == firstFrameRect.getWidth() && now.getHeight() == firstFrameRect.getHeight())
		return;
	// Width alone sets the factor for both axes: a frame first 800 wide and now 1200 gives 1.5, so
	// a design left of 10 becomes 15. Starting from designRect each time keeps rounding from
	// adding up.
	const double factor = now.getWidth() / firstFrameRect.getWidth();
	const CRect r(static_cast<float>(designRect.left * factor), static_cast<float>(designRect.top * factor),
	              static_cast<float>(designRect.right * factor),
	              static_cast<float>(designRect.bottom * factor));
	QVExt::setViewSize(r, true, false);
	// The mouse area is held apart from the view rectangle, so both must be set together.
	setMouseableArea(r);
}

void QVInsidePanel::drawPanel(CDrawContext* context)
{
	const double s = scaler;
	if (auto path = owned(
	        context->createRoundRectGraphicsPath(getSmallerPx(getViewSize(), s, -1, 3), cornerRadius * s)))
	{
		context->setFillColor(colour);
		context->drawGraphicsPath(path, CDrawContext::kPathFilled);
	}
}

void QVInsidePanel::drawImage(CDrawContext* context)
{
	drawPanel(context);
	setDirty(false);
}
