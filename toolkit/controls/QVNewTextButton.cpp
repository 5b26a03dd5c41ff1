/*
 * Draws two kinds of captioned button, a flat one and a bevelled one built on it. Both start an
 * armed flash when drawn and mix flashColor into the face by the timer's level. The flat button
 * paints face and caption in drawView, while the bevelled one paints everything in
 * drawControlFrame and leaves only the flash start in drawView.
 */
#include "toolkit/controls/QVNewTextButton.h"

#include "toolkit/controls/ControlPaint.h"

#include "platform/gui/CDrawContext.h"

#include <cmath>
#include <cstring>

using namespace VSTGUI;

namespace {

const CColor kBlack(0, 0, 0, 255);
const CColor kWhite(255, 255, 255, 255);

} // namespace

// --- QVNewTextButton ---

QVNewTextButton::QVNewTextButton(const CRect& rect, IControlListener* listener, long tag, const char* text,
                                 float scale)
    : QVButton(rect, listener, tag, nullptr, text, scale, nullptr, nullptr, nullptr)
{
	// strncpy adds no terminator when the text fills the count, so the last byte of caption must
	// already be zero.
	if (text)
		std::strncpy(caption, text, kCaptionSize - 1);
	labelOwner = this;
	useFont("Arial", 9, &scaler);
	ext = this;
	flashTimer->holdTime = 15;
	flashTimer->tickPeriod = 15;
}

QVNewTextButton::~QVNewTextButton() = default;

CMessageResult QVNewTextButton::notify(CBaseObject* sender, IdStringPtr message)
{
	// Messages from the meter timer go to that base class; all others, such as those of the flash,
	// belong to the button.
	if (timer && sender == timer)
		return QVMeterTimer::notify(sender, message);
	return QVButton::notify(sender, message);
}

CRect QVNewTextButton::captionBox(const CRect& body) const
{
	// The margin is the total share taken from each dimension: 0.1 leaves a box of 90% of the
	// width and height.
	return getSmallerRect(body, 1 - captionMargin, 1 - captionMargin, 3);
}

void QVNewTextButton::drawButton(CDrawContext* context, CRect rect)
{
	// With a transparent offColor the face appears only during a flash or for a shown overlay; a
	// value above 0.5 alone is not enough.
	if (offColor == kTransparentCColor && flashTimer->level == 0.f && !(showOverlay && value > 0.5f))
		return;
	CColor c = offColor;
	if (value > 0.5f || (pushButton && mouseOver))
		c = onColor;
	// With equal on and off colours the on state would be invisible, so the overlay colour takes
	// over.
	if (showOverlay && value > 0.5f && onColor == offColor)
		c = alpha(overlayColor, overlayAlpha);
	// Mixed in before the opacity is set, so an inactive button's flash is dimmed as well.
	c = cb(c, flashColor, flashTimer->level);
	c = alpha(c, active ? 1.0 : 0.5);
	controlpaint::fillRoundRect(context, getSmallerPx(rect, scaler, scaler, 3), cornerRadius * scaler, c);
}

void QVNewTextButton::drawView(CDrawContext* context, CRect rect)
{
	flashTimer->startIfArmed(this);
	drawButton(context, rect);
	if (caption[0] && font)
		drawLabel(context, captionBox(rect), caption, font, alpha(captionColor, active ? 1.0 : 0.5),
		          captionAlign, 0, false, false);
}

// --- QVBeautyButton ---

QVBeautyButton::QVBeautyButton(const CRect& rect, IControlListener* listener, long tag, const char* text,
                               float scale)
    : QVNewTextButton(rect, listener, tag, text, scale)
{
	drawFrame = true;
	cornerRadius = 1;
}

int QVBeautyButton::shadowPixels() const
{
	// The shadow grows at half the rate of the scale: a depth of 2 at scale 2 gives 2 x 1.5 = 3
	// pixels.
	return static_cast<int>(std::lround(shadowDepth * (1 + (scaler - 1) / 2)));
}

void QVBeautyButton::drawView(CDrawContext*, CRect) { flashTimer->startIfArmed(this); }

void QVBeautyButton::drawControlFrame(CDrawContext* context)
{
	CRect view = getViewSize();
	CRect body = getSmallerPx(view, 2 * scaler, scaler, 12);
	makeIntegral(view);
	makeIntegral(body);
	const double r = cornerRadius * scaler;
	const int d = shadowPixels();

	// Covers the whole view, so a faint rim stays visible around the smaller body drawn over it.
	controlpaint::fillRoundRect(context, view, r + d, alpha(kBlack, 0.08));

	CColor c = onColor;
	if (value < 0.5f)
		c = cb(offColor, onColor, mouseOver && active ? 0.3 : 0.0);
	const float f = flashTimer->level;
	// Levels up to 0.1 are ignored, and a toggle that has just been switched off shows no flash.
	if (f > 0.1f && (value > 0.5f || pushButton))
		c = cb(c, flashColor, f);
	controlpaint::fillRoundRect(context, body, r + d, c);

	drawShading_two(context, body, alpha(kWhite, bevelLightAlpha), alpha(kBlack, bevelDarkAlpha),
	                static_cast<float>(r + d), static_cast<float>(d));
	if (glassAmount != 0)
		drawGlass(context, body, r, 0.1, -1, false, false);

	if (caption[0] && font)
	{
		// The caption fades with the state: 1.0 when on and 0.8 when off, or 0.5 and 0.3 while
		// inactive.
		const double a = value > 0.5f ? (active ? 1.0 : 0.5) : (active ? 0.8 : 0.3);
		drawLabel(context, captionBox(body), caption, font, alpha(captionColor, a), captionAlign, 0, false,
		          false);
	}
}
