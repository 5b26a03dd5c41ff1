/*
 * Draws a line of text by way of a bitmap that holds its halo and fill. drawLabel() looks for the
 * text in two remembered entries, makes a new outline when neither fits, and redraws the bitmap
 * only when text, font, colour, halo or size changed. Text for which no outline can be made, or
 * for which the caller asks it, goes out as a plain string. What was drawn is then registered as
 * part 0.
 */
#include "toolkit/views/QVLabel.h"

#include "platform/gui/CDrawContext.h"
#include "platform/gui/CGraphicsPath.h"
#include "platform/gui/CGraphicsTransform.h"
#include "platform/gui/CLineStyle.h"

#include <cmath>
#include <cstring>
#include <utility>

using namespace VSTGUI;

namespace {

// Translation that centres the box `bounds` in `target`.
CGraphicsTransform centring(const CRect& bounds, const CRect& target)
{
	CGraphicsTransform t;
	t.translate(target.left + target.getWidth() / 2 - (bounds.left + bounds.getWidth() / 2),
	            target.top + target.getHeight() / 2 - (bounds.top + bounds.getHeight() / 2));
	return t;
}

// Drops the fraction towards zero: 28.33 gives 28.
double truncated(double v) { return static_cast<double>(static_cast<long long>(v)); }

// Whether every character is printable ASCII; descenders: whether one of
// them reaches below the line.
bool printable(const char* text, bool& descenders)
{
	descenders = false;
	for (const char* c = text; *c; ++c)
	{
		// Unsigned, so that bytes above 0x7F, as in UTF-8 text, compare as large values and are
		// refused whether or not char is signed.
		const unsigned char ch = static_cast<unsigned char>(*c);
		if (ch < 0x20 || ch > 0x7E)
			return false;
		if (std::strchr("gjpqy", ch))
			descenders = true;
	}
	return true;
}

// The box of an outline w wide and h high in rect: centred vertically, at
// the left edge + 1 or centred, a little lower when a glyph has a descender.
CRect outlineBox(const CRect& rect, double w, double h, int align, bool descenders, double fontSize)
{
	CRect textBox(rect.left + 1, 0, rect.left + 1 + w, 0);
	// In a rect 100 wide, an outline with w = 42 moves by 29 and starts at left + 30.
	if (align == 1)
		textBox.offset((rect.getWidth() - w) / 2, 0);
	textBox.top = rect.top + (rect.getHeight() - h) / 2;
	textBox.bottom = textBox.top + h;
	if (descenders)
		textBox.offset(0, 0.08 * fontSize);
	return textBox;
}

} // namespace

float QVLabel::drawLabel(CDrawContext* context, CRect rect, const char* text, CFontDesc* font, CColor colour,
                         int align, int halo, bool, bool plainText)
{
	// Comes before the early returns, so a label that draws nothing leaves no old part behind.
	clearPart(0);
	if (!text || !*text || !labelOwner || !context || !font)
		return 0;
	bool descenders = false;
	if (!printable(text, descenders))
		return 0;
	context->setDrawMode(CDrawMode(kAntiAliasing | kNonIntegralMode));

	bool sameText = isTextDrawn(labelDrawn, text, font);
	if (!sameText && isTextDrawn(labelBefore, text, font))
	{
		// A swap keeps both entries with their bitmaps, so a label going back and forth between
		// two texts makes no new outline.
		std::swap(labelDrawn, labelBefore);
		sameText = true;
	}
	SharedPointer<CGraphicsPath> path;
	if (!sameText && !plainText)
		path = owned(context->createTextPath(font, text));
	if (plainText || (!sameText && !path))
	{
		drawPlain(context, rect, text, font, colour, align);
		return 0;
	}
	if (!sameText)
		rememberText(text, font, path);

	const CRect bounds = labelDrawn.bounds;
	const double w = bounds.getWidth() + 2;
	const double h = bounds.getHeight();
	const CRect textBox = outlineBox(rect, w, h, align, descenders, font->getSize());

	// The place has whole coordinates. A text box of (30, 5, 72, 15) with h = 10 gives (28, 4, 73,
	// 16), so placeSize is 45 x 12.
	const CRect place(truncated(textBox.left - h / 6), truncated(textBox.top - h / 10),
	                  truncated(textBox.right + h / 6), truncated(textBox.bottom + h / 10));
	// Room around the place for the halo's widest stroke and its offset.
	const double margin = std::ceil(h / 8 + font->getSize() / 25) + 2;
	// Only the size is compared, not the position: a label moved by whole pixels keeps its bitmap,
	// while a move by a fraction can change the size by one and cause a redraw.
	const CPoint placeSize(place.getWidth(), place.getHeight());
	if (!labelDrawn.bitmap || labelDrawn.colour != colour || labelDrawn.halo != halo ||
	    labelDrawn.placeSize != placeSize)
	{
		if (!drawBitmap(context, path, text, font, colour, halo, placeSize, margin))
			return 0;
	}
	// Registers the text box itself, without the padding and the margin of the bitmap.
	setTextPart(0, textBox, text);
	const CRect target(place.left - margin, place.top - margin, place.right + margin, place.bottom + margin);
	context->drawBitmap(labelDrawn.bitmap, target, CPoint(0, 0), 1.f);
	return static_cast<float>(w);
}

bool QVLabel::isTextDrawn(const Drawn& drawn, const char* text, CFontDesc* font)
{
	// A fresh entry has an empty text and drawLabel() turns empty text away, so an unused entry
	// does not match. Colour and halo are left out, as they change the bitmap but not the bounds.
	return drawn.text == text && drawn.fontName == font->getName().getString() &&
	       drawn.fontSize == font->getSize() && drawn.fontStyle == font->getStyle();
}

void QVLabel::rememberText(const char* text, CFontDesc* font, CGraphicsPath* path)
{
	labelBefore = std::move(labelDrawn);
	// The new entry starts without a bitmap, which makes drawLabel() render one.
	labelDrawn = Drawn{};
	labelDrawn.text = text;
	labelDrawn.fontName = font->getName().getString();
	labelDrawn.fontSize = font->getSize();
	labelDrawn.fontStyle = font->getStyle();
	labelDrawn.bounds = path->getBoundingBox();
}

void QVLabel::drawPlain(CDrawContext* context, const CRect& rect, const char* text, CFontDesc* font,
                        CColor colour, int align)
{
	context->setFontColor(colour);
	context->setFont(font);
	const CHoriTxtAlign h = (align == 1) ? kCenterText : (align == 2) ? kRightText : kLeftText;
	context->drawString(text, rect, h, true);
	setTextPart(0, context, rect, h, text);
}

bool QVLabel::drawBitmap(CDrawContext* context, SharedPointer<CGraphicsPath>& path, const char* text,
                         CFontDesc* font, CColor colour, int halo, const CPoint& placeSize, double margin)
{
	// For a remembered text only the bounds were kept, not the outline, so a change of colour,
	// halo or size makes the outline again.
	if (!path)
		path = owned(context->createTextPath(font, text));
	SharedPointer<COffscreenContext> offscreen;
	if (path)
		offscreen = COffscreenContext::create(CPoint(placeSize.x + 2 * margin, placeSize.y + 2 * margin), 1.);
	if (!offscreen)
		return false;
	offscreen->beginDraw();
	offscreen->setDrawMode(CDrawMode(kAntiAliasing | kNonIntegralMode));
	drawOutline(offscreen, path, labelDrawn.bounds,
	            CRect(margin, margin, margin + placeSize.x, margin + placeSize.y), font->getSize(), colour,
	            halo);
	offscreen->endDraw();
	// Stored only once the drawing is done: after a failure the entry still doesn't match, and the
	// next drawLabel() tries again.
	labelDrawn.bitmap = offscreen->getBitmap();
	labelDrawn.colour = colour;
	labelDrawn.halo = halo;
	labelDrawn.placeSize = placeSize;
	return true;
}

void QVLabel::drawOutline(CDrawContext* context, CGraphicsPath* path, const CRect& bounds, const CRect& place,
                          double fontSize, CColor colour, int halo)
{
	const double h = bounds.getHeight();
	// An outline's box need not start at 0, so it is moved centre to centre; S is the same move,
	// shifted right and down by fontSize / 25.
	CGraphicsTransform T = centring(bounds, place);
	CRect shadowPlace = place;
	shadowPlace.offset(fontSize / 25, fontSize / 25);
	CGraphicsTransform S = centring(bounds, shadowPlace);

	CColor haloColour(0, 0, 0, 18);
	// Automatic choice: text with a lightness of up to 126 gets a light halo, brighter text a dark
	// one.
	if (halo == 2 || (halo == 0 && colour.getLightness() <= 126))
		haloColour = CColor(255, 255, 255, 7);

	context->setLineStyle(CLineStyle(CLineStyle::kLineCapButt, CLineStyle::kLineJoinRound));
	if (halo == 3)
	{
		context->setFrameColor(kWhiteCColor);
		context->setLineWidth(h / 10);
		context->drawGraphicsPath(path, CDrawContext::kPathStroked, &T);
	}
	else
	{
		context->setFrameColor(haloColour);
		// The faint strokes overlap: for h = 20 they are 5, 3.3, 2.5 and 2 wide, so the colour
		// builds up near the glyph and fades outwards. The widest reaches h / 8 past the outline,
		// which the margin in drawLabel() allows for.
		for (double width : {h / 4, h / 6, h / 8, h / 10})
		{
			context->setLineWidth(width);
			context->drawGraphicsPath(path, CDrawContext::kPathStroked, &S);
		}
	}
	context->setLineStyle(CLineStyle(CLineStyle::kLineCapButt, CLineStyle::kLineJoinMiter));
	context->setFillColor(colour);
	// Filled last, to cover the part of the strokes that lies inside the glyphs.
	context->drawGraphicsPath(path, CDrawContext::kPathFilled, &T);
}
