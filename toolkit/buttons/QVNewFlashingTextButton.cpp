/*
 * Adds a blink to a toggling text button. An accepted click sets blinkPhase and runs the timer
 * according to the new value, each tick in notify flips the phase and asks for a redraw, and
 * drawButton chooses the face colour from it.
 */
#include "toolkit/buttons/QVNewFlashingTextButton.h"

#include "platform/gui/CDrawContext.h"

using namespace VSTGUI;

namespace {

constexpr uint32_t kBlinkPeriod = 500;

} // namespace

QVNewFlashingTextButton::QVNewFlashingTextButton(const CRect& size, IControlListener* listener, long tag,
                                                 const char* caption, float scale, CColor captionColour,
                                                 CColor faceColour, CColor blinkColour, float fontSize,
                                                 QVTipMan* tipMan)
    : QVNewTextButton(size, listener, tag, caption, scale)
{
	this->tipMan = tipMan;
	this->fontSize = fontSize;
	captionAlign = 1;
	captionMargin = 0;
	captionColor = captionColour;
	onColor = faceColour;
	offColor = faceColour;
	flashColor = blinkColour;
}

QVNewFlashingTextButton::~QVNewFlashingTextButton() = default;

CBaseObject* QVNewFlashingTextButton::newCopy() const
{
	auto* copy = new QVNewFlashingTextButton(designRect, getListener(), getTag(), caption,
	                                         static_cast<float>(baseScaler), captionColor, offColor,
	                                         flashColor, static_cast<float>(fontSize), tipMan);
	// The constructor gave both states the off colour, so an on colour changed since then has to
	// be set separately.
	copy->onColor = onColor;
	copy->setValue(getValue());
	copy->blinkPhase = blinkPhase;
	return copy;
}

CMouseEventResult QVNewFlashingTextButton::onMouseDown(CPoint& where, const CButtonState& buttons)
{
	CMouseEventResult result;
	if (!toggleClick(where, buttons, true, result))
		return result;
	// Switching on starts in the blink colour at once rather than after the first period.
	// Switching off clears the phase, so the button cannot stay stuck in that colour.
	blinkPhase = value > 0.5f;
	blinkTimer.runIf(blinkPhase, kBlinkPeriod);
	return result;
}

CMessageResult QVNewFlashingTextButton::notify(CBaseObject* sender, IdStringPtr message)
{
	if (!blinkTimer.fired(sender, message))
		return QVNewTextButton::notify(sender, message);
	blinkPhase = !blinkPhase;
	setDirty(true);
	return kMessageNotified;
}

void QVNewFlashingTextButton::drawButton(CDrawContext* context, CRect rect)
{
	CColor face = value > 0.5f ? onColor : offColor;
	face = cb(face, flashColor, blinkPhase ? 1 : 0);
	// Opacity is 0.5 when active is 0 and full when it is 1; the caption follows the same rule.
	context->setFillColor(alpha(face, 0.5 + 0.5 * active));
	context->drawRect(getSmallerPx(rect, scaler, scaler, 3), kDrawFilled);
}

void QVNewFlashingTextButton::drawView(CDrawContext* context, CRect rect)
{
	// This override does not call the base drawView, so the inherited flash timer has to be
	// started here.
	flashTimer->startIfArmed(this);
	drawButton(context, rect);
	if (caption[0] && font)
		drawLabel(context, captionBox(rect), caption, font, alpha(captionColor, 0.5 + 0.5 * active),
		          captionAlign, 0, false, resizing);
}
