/*
 * Adds a caption to the button and draws everything in one fixed order. The face is drawn first
 * because its return value moves the caption; the overlay goes over both. The caption lives in a
 * fixed buffer that keeps a terminating zero, and text that is not printable ASCII is left undrawn
 * as a whole.
 */
#include "toolkit/controls/QVButtonAndText.h"

#include "platform/gui/CDrawContext.h"

#include <algorithm>
#include <cstring>

using namespace VSTGUI;

namespace {

// Printable ASCII only: anything else is not drawn at all.
bool printable(const char* s)
{
	for (; *s; ++s)
		if (static_cast<unsigned char>(*s) < 32 || static_cast<unsigned char>(*s) > 126)
			return false;
	return true;
}

} // namespace

QVButtonAndText::QVButtonAndText(const CRect& rect, IControlListener* listener, long tag, const char* caption,
                                 float scale, CColor colour, int size, int offset, int second, bool, bool,
                                 QVTipMan* tipMan, const char* tipTitle, const char* onText,
                                 const char* offText)
    : QVButton(rect, listener, tag, nullptr, tipTitle, scale, tipMan, onText, offText), textOffset(offset),
      secondOffset(second), fontSize(static_cast<float>(size)), textColor(colour), textOffColor(colour)
{
	labelOwner = this;
	// The buffer starts zeroed and at most 49 characters are copied, so the last byte stays the
	// terminator.
	if (caption)
		std::strncpy(text, caption, kTextSize - 1);
	setEnabled(true);
}

void QVButtonAndText::setupFont()
{
	if (!font)
	{
		font = owned(new CFontDesc("", 0));
		font->setName("Arial");
		font->setStyle(0);
	}
	// The font object is made once; only its size follows the scale, so size 12 at scale 1.5 gives
	// 18.
	font->setSize(fontSize * scaler);
}

void QVButtonAndText::setText(const char* newText, int n)
{
	if (!newText)
		return;
	const std::size_t length = std::strlen(newText);
	if (length >= static_cast<std::size_t>(kTextSize))
		return;
	// n limits the comparison, not the copy. With n 3, "Gain A" and "Gain B" count as the same
	// caption, as their first 3 characters and their lengths agree.
	const std::size_t limit = n == -1 ? kTextSize : static_cast<std::size_t>(std::max(n, 0));
	const std::size_t compared = std::min(limit, length);
	if (std::strncmp(text, newText, compared) == 0 && std::strlen(text) == length)
		return;
	std::memset(text, 0, sizeof(text));
	std::strncpy(text, newText, kTextSize - 1);
	setDirty(true);
}

void QVButtonAndText::setFontSize(int size)
{
	fontSize = static_cast<float>(size);
	setDirty(true);
}

CColor QVButtonAndText::captionColour() const
{
	return (value <= 0.5f && useTextOffColor) ? textOffColor : textColor;
}

void QVButtonAndText::draw(CDrawContext* context)
{
	checkSizeAtDraw();
	context->setDrawMode(CDrawMode(kAntiAliasing | kNonIntegralMode));
	// Cleared before the visibility test, so a hidden button does not stay dirty.
	setDirty(false);
	if (!canSee)
		return;
	flashTimer->startIfArmed(this);
	const float shift = drawFace(context);
	drawBeforeText(context);
	drawText(context, shift);
	drawAfterText(context);
	if (showOverlay)
		drawOverlay(context);
	if (picked && pickedId)
	{
		// In picking mode the picked button gets the stronger tint, the others the weaker one.
		context->setFillColor(alpha(CColor(0, 255, 0, 255), *pickedId == id ? 0.4 : 0.2));
		context->drawRect(getViewSize(), kDrawFilled);
	}
}

void QVButtonAndText::drawText(CDrawContext* context, double shift)
{
	if (!text[0] || !printable(text))
		return;
	CRect r = getViewSize();
	// textOffset is unscaled, shift already in pixels: offset 4 at scale 2 with shift 30 moves the
	// caption by 38.
	r.offset(textOffset * scaler + shift, 0);
	const CColor colour = cb(captionColour(), CColor(127, 127, 127, 255), active ? 0.0 : 1.0);
	drawLabel(context, r, text, font, colour, 0, halo, false, false);
}
