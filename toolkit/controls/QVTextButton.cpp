/*
 * Paints a captioned button in three passes and keeps its timers apart. drawFace works out one
 * body colour from value, hover, meter and flash, fills the body, then lets makeButton lay the
 * style's frame over it; drawText places the caption and drawOverlay adds the optional glass.
 * notify sends meter timer ticks to one base class and the rest to the other. The flashing variant
 * replaces drawFace and the mouse press, and runs a separate blink timer whose phase drawFace
 * reads.
 */
#include "toolkit/controls/QVTextButton.h"

#include "toolkit/controls/ControlPaint.h"

#include "platform/gui/CDrawContext.h"

#include <algorithm>
#include <cstring>

using namespace VSTGUI;

namespace {

const CColor kWhite(255, 255, 255, 255);
const CColor kRed(255, 0, 0, 255);
const CColor kGrey(127, 127, 127, 255);

// Looks for these five lowercase letters and nothing else, so a comma or a bracket does not count.
// The string must not be null.
bool hasDescender(const char* s) { return std::strpbrk(s, "gjpqy") != nullptr; }

} // namespace

// --- QVTextButton ---

QVTextButton::QVTextButton(const CRect& rect, IControlListener* listener, long tag, const char* text,
                           float scale, CColor textColor, CColor offColour, CColor onColour, float size,
                           QVTipMan* tipMan, const char* tipTitle, const char* onText, const char* offText,
                           int style)
    : QVButtonAndText(rect, listener, tag, text, scale, textColor, static_cast<int>(size), 0, 0, false, false,
                      tipMan, tipTitle, onText, offText),
      onLook(onColour), offLook(offColour), style(style)
{
	setOnColor(onColour);
	setOffColor(offColour);
	ext = this;
	// The button starts its own fade timer at 200 ms; later ticks run at 120.
	firstPeriod = 200;
	flashTimer->holdTime = 20;
	flashTimer->tickPeriod = 20;
}

QVTextButton::~QVTextButton() = default;

void QVTextButton::setStyle(int v) { setDrawn(style, v); }

void QVTextButton::setDrawGlass(bool flag) { setDrawn(showGlass, flag); }

void QVTextButton::setStealth(bool flag) { setDrawn(stealth, flag); }

void QVTextButton::setTextAlign(int v) { setDrawn(textAlign, v); }

void QVTextButton::setMouseEnabled(bool enable)
{
	// Passes on real changes only, so a repeated call with the same state does not reach the base
	// class.
	if (enable != getMouseEnabled())
		QVButtonAndText::setMouseEnabled(enable);
}

CMessageResult QVTextButton::notify(CBaseObject* sender, IdStringPtr message)
{
	// Both base classes have a notify, so the sender decides which one runs. The null test keeps a
	// null sender from matching a timer that does not exist.
	if (timer && sender == timer)
		return QVMeterTimer::notify(sender, message);
	return QVButton::notify(sender, message);
}

float QVTextButton::bodyStrength() const
{
	float s;
	// A push button ignores value and reacts to hover alone. A toggle with value 1 gives 0.9, or
	// the full 1 under the mouse.
	if (pushButton)
		s = mouseOver ? 0.3f : 0.f;
	else if (value > 0.5f)
		s = mouseOver ? value : value * 0.9f;
	else
		s = mouseOver ? 0.3f : 0.f;
	// A press flash replaces the strength worked out above; it is not added to it.
	if (flashLevel != 0.f)
		s = flashLevel;
	return s;
}

void QVTextButton::makeButton(CDrawContext* context, CColor colour, bool isPressed)
{
	const CRect view = getViewSize();
	CColor none = kTransparentCColor;
	switch (style)
	{
	// Both colours are transparent, so the panel adds just its bevel and the body filled by
	// drawFace shows through.
	case 0:
		drawBasicPanel(context, view, 1.0, 2.0, scaler, none, none, isPressed, false);
		break;
	case 1:
		// This fills the face with colour again on top of drawFace's body, so a translucent colour
		// comes out denser than in the other styles.
		makeHoverButton(context, view, 0.7 * scaler, 2.5 * scaler, colour, 1, 0, false, isPressed);
		break;
	case 2:
		makeFlushButton(context, view, 0.7 * scaler, scaler, none, isPressed);
		break;
	case 5:
		makeHoverButton(context, view, 1, scaler, none, 1, 1, false, isPressed);
		break;
	// Styles 3 and 4 have no frame and end up here.
	default:
		break;
	}
}

float QVTextButton::drawFace(CDrawContext* context)
{
	const float shift = style == 4 ? 0.f : static_cast<float>(secondOffset * scaler);
	flashTimer->startIfArmed(this);
	// Takes scaler pixels off each dimension in total, half on each side: at scaler 2 a 100 by 20
	// view gives a 98 by 18 body starting at 1, 1.
	const CRect body = getSmallerPx(getViewSize(), scaler, scaler, 3);
	context->setLineWidth(std::max(0.5 * scaler, 1.0));
	// A stealth button shows no face until hovered. The flash timer has had its chance to start by
	// now, but startIfRequested below is not reached.
	if (stealth && !mouseOver)
		return shift;
	startIfRequested(this);

	const double meter = level;
	float s = 0.f;
	CColor c;
	if (meter != 0)
	{
		c = alpha(cb(CColor(255, 255, 0, 255), kRed, meterValue), meter);
		// The meter colour is already complete, so s now matters only to the underline of style 4.
		s = value > 0.5f ? 0.9f : 0.f;
	}
	else
	{
		s = bodyStrength();
		// A disabled button covers 40% of the way: switched on without hover it stands at 0.9 x
		// 0.4 = 0.36 between the off and on looks.
		c = cb(offLook, onLook, s * (enabled ? 1.0 : 0.4));
	}
	// The flash is weighted by value: at value 1 and level 1 the colour moves 30% toward white, at
	// value 0 it stays as it is.
	const float f = flashTimer->level;
	if (f > 0.1f)
		c = cb(c, kWhite, value * f * 0.3);

	if (style != 4)
	{
		controlpaint::fillRoundRect(context, body, (style == 0 ? 2.0 : 1.7) * scaler,
		                            alpha(c, active ? 1.0 : 0.3));
		if (style != 3)
			makeButton(context, c, false);
		return shift;
	}

	// Style 4: an underline instead of a body.
	const CRect u = getSmallerRect(body, 0.5, 0.8, 3);
	const double activeFactor = active ? 1.0 : 0.3;
	CColor line;
	double width = scaler;
	if (f > 0.1f)
	{
		if (value > 0.5f)
			line = cb(kRed, alpha(flashColor, 0.4 * f), f * 0.8);
		else
			line = cb(alpha(kRed, activeFactor * s), alpha(flashColor, 0.3), f * 0.9);
		width = 1.3 * scaler;
	}
	else
		line = cb(alpha(kRed, activeFactor * s), alpha(CColor(0, 255, 0, 255), 0.3), meter);
	// Without a meter this is plain red faded by s, so the underline of an idle button that is off
	// has alpha 0.
	context->setLineWidth(width);
	context->setFrameColor(line);
	// u is the middle half of the body's width and 0.8 of its height: in a body 100 by 20 at the
	// origin the line runs from x 25 to 75 at y 18.
	context->drawLine(CPoint(u.left, u.bottom), CPoint(u.right, u.bottom));
	return shift;
}

void QVTextButton::drawText(CDrawContext* context, double)
{
	setupFont();
	context->setFont(font);
	const CRect view = getViewSize();
	// The width is measured with the context's current font, so setFont has to come first.
	const double w = context->getStringWidth(text);
	CRect box(view.left, view.top, view.left + w, view.bottom);
	// A caption wider than the view gets a negative offset and overhangs both sides equally. Codes
	// other than 0 and 1 leave it flush left without padding.
	if (textAlign == 1)
		box.offset((view.getWidth() - w) / 2, 0);
	else if (textAlign == 0)
		box.offset(view.getHeight() / 4, 0);
	// Lifts the caption by a tenth of the font size, 2 pixels at size 20, to balance the letters
	// that hang below the line.
	if (descenderShift && hasDescender(text))
		box.offset(0, -0.1 * font->getSize());
	CColor colour = captionColour();
	if (!enabled)
		colour = cb(colour, kGrey, 0.5);
	drawLabel(context, box, text, font, colour, 0, 0, false, false);
}

void QVTextButton::drawOverlay(CDrawContext* context)
{
	if (showGlass)
		drawGlass(context, getViewSize(), 0.7 * scaler, 0.1, 0, false, false);
}

// --- QVFlashingTextButton ---

QVFlashingTextButton::QVFlashingTextButton(const CRect& rect, IControlListener* listener, long tag,
                                           const char* text, float scale, CColor textColor, CColor offColour,
                                           CColor onColour, float size, QVTipMan* tipMan)
    : QVTextButton(rect, listener, tag, text, scale, textColor, offColour, onColour, size, tipMan, nullptr,
                   nullptr, nullptr, 0)
{}

QVFlashingTextButton::~QVFlashingTextButton()
{
	// The timer notifies this object, so it must not tick once the object is going away. It is
	// null if the button was never clicked.
	if (blinkTimer)
		blinkTimer->stop();
}

CMouseEventResult QVFlashingTextButton::onMouseDown(CPoint& where, const CButtonState& buttons)
{
	// The press is swallowed here, not reported as unhandled.
	if (!enabled || !canSee)
		return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
	if ((buttons & kRButton) && toggleHelpAt(where))
		return kMouseEventHandled;
	if (!(buttons & kLButton))
		return kMouseEventNotHandled;
	// The new value is in place before the edit begins and is reported once, between beginEdit and
	// endEdit.
	toggleValue();
	invalid();
	beginEdit();
	valueChanged();
	endEdit();
	// Created stopped, on the first click, with a 500 ms period.
	if (!blinkTimer)
		blinkTimer = owned(new CVSTGUITimer(this, 500, false));
	if (value > 0.5f)
		blinkTimer->start();
	else
	{
		blinkTimer->stop();
		// Resets the phase, so the next run starts dark and lights up at its first tick.
		blinkOn = false;
	}
	return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

CMessageResult QVFlashingTextButton::notify(CBaseObject* sender, IdStringPtr message)
{
	if (blinkTimer && sender == blinkTimer)
	{
		// Other messages from this timer are also taken as handled, but do not flip the phase.
		if (message && std::strcmp(message, kMsgTimer) == 0)
		{
			blinkOn = !blinkOn;
			setDirty(true);
		}
		return kMessageNotified;
	}
	// The tooltip's hide timer and the fade timer keep working.
	return QVTextButton::notify(sender, message);
}

float QVFlashingTextButton::drawFace(CDrawContext* context)
{
	float s;
	// While on, the dark phase has strength 0 even under the mouse; while off, a faint 0.1 remains
	// visible.
	if (value > 0.5f)
		s = (blinkOn ? 1.f : 0.f) * (mouseOver ? 1.f : 0.9f);
	else
		s = mouseOver ? 0.3f : 0.1f;
	CColor colour = alpha(onLook, s);
	const CRect view = getViewSize();
	if (style == 0)
		makeFlushButton(context, view, 0.7 * scaler, scaler, colour, false);
	else if (style == 1)
		makeHoverButton(context, view, 0.7 * scaler, scaler, colour, 1, 0, false, false);
	return static_cast<float>(secondOffset * scaler);
}
