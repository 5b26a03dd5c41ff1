#include "toolkit/views/QVLabel.h"

#include "platform/gui/CDrawContext.h"
#include "platform/gui/CGraphicsPath.h"
#include "platform/gui/CGraphicsTransform.h"
#include "platform/gui/CLineStyle.h"

#include <cmath>
#include <cstring>

using namespace VSTGUI;

namespace {

double truncated(double v) { return static_cast<double>(static_cast<long long>(v)); }

// Whether every character is printable ASCII.
bool printable(const char* text)
{
	for (const char* c = text; *c; ++c)
	{
		const unsigned char ch = static_cast<unsigned char>(*c);
		if (ch < 0x20 || ch > 0x7E)
			return false;
	}
	return true;
}

// The box of an outline w wide with the ink `bounds` (its baseline at the
// font's ascent) in rect: at the left edge + 1 or centred, its baseline where
// drawString puts it, so texts with and without descenders or ascenders that
// stand in one row share their baseline.
CRect outlineBox(const CRect& rect, double w, const CRect& bounds, int align, const CFontDesc& font)
{
	CRect textBox(rect.left + 1, 0, rect.left + 1 + w, 0);
	if (align == 1)
		textBox.offset((rect.getWidth() - w) / 2, 0);
	const double baseline = rect.bottom - (rect.getHeight() / 2 - font.getCapHeight() / 2);
	textBox.top = baseline + bounds.top - font.getAscent();
	textBox.bottom = textBox.top + bounds.getHeight();
	return textBox;
}

} // namespace

float QVLabel::drawLabel(CDrawContext* context, CRect rect, const char* text, CFontDesc* font, CColor colour,
                         int align, int halo, bool, bool plainText)
{
	clearPart(0);
	if (!text || !*text || !labelOwner || !context || !font)
		return 0;
	if (!printable(text))
		return 0;
	context->setDrawMode(CDrawMode(kAntiAliasing | kNonIntegralMode));

	const bool sameText = isTextDrawn(text, font);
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
	const CRect textBox = outlineBox(rect, w, bounds, align, *font);

	const CRect place(truncated(textBox.left - h / 6), truncated(textBox.top - h / 10),
	                  truncated(textBox.right + h / 6), truncated(textBox.bottom + h / 10));
	// Room around the place for the halo's widest stroke and its offset.
	const double margin = std::ceil(h / 8 + font->getSize() / 25) + 2;
	const CPoint placeSize(place.getWidth(), place.getHeight());
	// Where the ink starts in the place: whole-pixel edges must not move the
	// baseline.
	const CPoint inPlace(textBox.left + 1 - place.left, textBox.top - place.top);
	if (!labelDrawn.bitmap || labelDrawn.colour != colour || labelDrawn.halo != halo ||
	    labelDrawn.placeSize != placeSize || labelDrawn.inPlace != inPlace)
	{
		if (!drawBitmap(context, path, text, font, colour, halo, placeSize, inPlace, margin))
			return 0;
	}
	setTextPart(0, textBox, text);
	const CRect target(place.left - margin, place.top - margin, place.right + margin, place.bottom + margin);
	context->drawBitmap(labelDrawn.bitmap, target, CPoint(0, 0), 1.f);
	return static_cast<float>(w);
}

bool QVLabel::isTextDrawn(const char* text, CFontDesc* font) const
{
	return labelDrawn.text == text && labelDrawn.fontName == font->getName().getString() &&
	       labelDrawn.fontSize == font->getSize() && labelDrawn.fontStyle == font->getStyle();
}

void QVLabel::rememberText(const char* text, CFontDesc* font, CGraphicsPath* path)
{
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
                         CFontDesc* font, CColor colour, int halo, const CPoint& placeSize,
                         const CPoint& inPlace, double margin)
{
	if (!path)
		path = owned(context->createTextPath(font, text));
	SharedPointer<COffscreenContext> offscreen;
	if (path)
		offscreen = COffscreenContext::create(CPoint(placeSize.x + 2 * margin, placeSize.y + 2 * margin), 1.);
	if (!offscreen)
		return false;
	offscreen->beginDraw();
	offscreen->setDrawMode(CDrawMode(kAntiAliasing | kNonIntegralMode));
	drawOutline(offscreen, path, labelDrawn.bounds, CPoint(margin + inPlace.x, margin + inPlace.y),
	            font->getSize(), colour, halo);
	offscreen->endDraw();
	labelDrawn.bitmap = offscreen->getBitmap();
	labelDrawn.colour = colour;
	labelDrawn.halo = halo;
	labelDrawn.placeSize = placeSize;
	labelDrawn.inPlace = inPlace;
	return true;
}

void QVLabel::drawOutline(CDrawContext* context, CGraphicsPath* path, const CRect& bounds,
                          const CPoint& origin, double fontSize, CColor colour, int halo)
{
	const double h = bounds.getHeight();
	CGraphicsTransform T;
	T.translate(origin.x - bounds.left, origin.y - bounds.top);
	CGraphicsTransform S;
	S.translate(origin.x - bounds.left + fontSize / 25, origin.y - bounds.top + fontSize / 25);

	CColor haloColour(0, 0, 0, 18);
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
		for (double width : {h / 4, h / 6, h / 8, h / 10})
		{
			context->setLineWidth(width);
			context->drawGraphicsPath(path, CDrawContext::kPathStroked, &S);
		}
	}
	context->setLineStyle(CLineStyle(CLineStyle::kLineCapButt, CLineStyle::kLineJoinMiter));
	context->setFillColor(colour);
	context->drawGraphicsPath(path, CDrawContext::kPathFilled, &T);
}
