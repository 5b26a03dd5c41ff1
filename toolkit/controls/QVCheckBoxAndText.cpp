/*
 * Provides two captioned toggles, a check box and a round radio button, each with its own face and
 * press handling. Both size their mark from the scale at every draw, so nothing has to be kept up
 * to date on a resize. The check box passes its width to the caption through the result of
 * drawFace, while the radio button writes textOffset instead and returns 0.
 */
#include "toolkit/controls/QVCheckBoxAndText.h"

#include "toolkit/controls/ControlPaint.h"

#include "platform/gui/CDrawContext.h"

using namespace VSTGUI;

// --- QVCheckBoxAndText ---

QVCheckBoxAndText::QVCheckBoxAndText(const CRect& rect, IControlListener* listener, long tag,
                                     const char* caption, float scale, CColor captionColour, CColor boxColour,
                                     float boxSize, float fontSize, float boxMargin, int captionOffset,
                                     QVTipMan* tipMan, const char* tipTitle, const char* onText,
                                     const char* offText, int)
    : QVButtonAndText(rect, listener, tag, caption, scale, captionColour, static_cast<int>(fontSize),
                      captionOffset, static_cast<int>(boxMargin), false, false, tipMan, tipTitle, onText,
                      offText),
      boxSize(static_cast<int>(boxSize)), boxMargin(boxMargin), boxColour(boxColour)
{
	// Keeps the base press from arming the flash; drawFace still paints one when flashTimer has a
	// level.
	flashOnPress = false;
}

CRect QVCheckBoxAndText::boxRect() const
{
	const CRect view = getViewSize();
	// Size and vertical offset are cut to whole pixels. Size 13 at scale 1.5 gives 19, and in a
	// view 30 high the top lies (30 - 19) / 2 = 5.5, cut to 5, below the view's top.
	const double n = static_cast<int>(boxSize * scaler);
	const double left = view.left + boxMargin * scaler;
	const double top = view.top + static_cast<int>((view.getHeight() - n) * 0.5);
	return CRect(left, top, left + n, top + n);
}

float QVCheckBoxAndText::drawFace(CDrawContext* context)
{
	if (flashTimer->level != 0.f)
	{
		context->setFillColor(alpha(flashColor, flashTimer->level));
		context->drawRect(getViewSize(), kDrawFilled);
	}
	context->setDrawMode(CDrawMode(kAntiAliasing | kNonIntegralMode));
	context->setLineWidth(scaler);
	const CRect box = boxRect();
	const double n = box.getWidth();

	// An inactive box keeps its tick, mixed 40% toward the box colour.
	const CColor mark = active ? checkColour : cb(checkColour, boxColour, 0.4);
	controlpaint::drawCheckBox(context, box, boxColour, value > 0.5f ? &mark : nullptr, scaler);
	// The distance from the view's left to the box's right edge, so textOffset counts from the
	// box. Margin 2 at scale 1.5 with a box of 19 gives 22.
	return static_cast<float>(boxMargin * scaler + n);
}

CMouseEventResult QVCheckBoxAndText::onMouseDown(CPoint& where, const CButtonState& buttons)
{
	const CMouseEventResult result = QVButton::onMouseDown(where, buttons);
	if (enabled)
		processMouseDown(value);
	return result;
}

// --- QVRadialButtonAndText ---

QVRadialButtonAndText::QVRadialButtonAndText(const CRect& rect, IControlListener* listener, long tag,
                                             const char* caption, float scale, QVTipMan* tipMan,
                                             CColor captionColour, int circleSize, int fontSize,
                                             int captionOffsetX, int captionOffsetY)
    : QVButtonAndText(rect, listener, tag, caption, scale, captionColour, fontSize, captionOffsetX,
                      captionOffsetY, false, false, tipMan, nullptr, nullptr, nullptr),
      circleSize(circleSize)
{}

CRect QVRadialButtonAndText::circleRect() const
{
	const CRect square = getShapedRect(getViewSize(), 1, 0);
	// Turns the wanted pixel size into a fraction of the square: 12 at scale 1.5 in a square of 30
	// gives 0.6. An empty view gives 0 instead of a division by zero.
	const double f = square.getHeight() > 0 ? circleSize * scaler / square.getHeight() : 0;
	return getSmallerRect(square, f, f, 2);
}

float QVRadialButtonAndText::drawFace(CDrawContext* context)
{
	// Set at each draw, so an offset from the constructor or a caller does not last. It stays
	// unscaled because drawText applies the scale.
	textOffset = circleSize + 6;
	CRect circle = circleRect();
	circle.offset(0.5 * scaler, 0);
	context->setLineWidth(scaler);
	const CColor colour = enabled ? CColor(255, 255, 255, 255) : CColor(127, 127, 127, 255);
	context->setFrameColor(colour);
	// The dot's opacity is 0 when off, 0.2 when off under the pointer, 0.8 when on and 1 when on
	// under the pointer.
	context->setFillColor(alpha(colour, (mouseOver ? 0.2 : 0.0) + 0.8 * value));
	auto ring = owned(context->createGraphicsPath());
	auto dot = owned(context->createGraphicsPath());
	// Both paths are needed before anything is drawn, so a ring never appears without its dot.
	if (!ring || !dot)
		return 0.f;
	ring->addEllipse(circle);
	context->drawGraphicsPath(ring.get(), CDrawContext::kPathStroked);
	dot->addEllipse(getSmallerRect(circle, 0.7, 0.7, 3));
	context->drawGraphicsPath(dot.get(), CDrawContext::kPathFilled);
	return 0.f;
}

CMouseEventResult QVRadialButtonAndText::onMouseDown(CPoint& where, const CButtonState& buttons)
{
	if (buttons & kRButton)
	{
		toggleHelpAt(where);
		return kMouseEventHandled;
	}
	// A button that is on ignores the press, so a click can switch it on but not off; switching
	// off has to come from outside this handler.
	if (!enabled || !canSee || value > 0.5f)
		return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
	checkIsTouch();
	setHover(true);
	if (!(buttons & kLButton))
		return kMouseEventNotHandled;
	if (pushButton)
		startTimer(30, 0.25f);
	// A push button without latch leaves the value alone and only reports.
	if (!pushButton || latchButton)
		value = getMax();
	valueChanged();
	processMouseDown(value);
	return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}
