/*
 * Shows a control's value as text over a background. draw paints the background with drawBack,
 * turns the value into text with formatValue and hands that to drawPlatformText, and subclasses
 * can call the two drawing steps with their own text. The style bits decide which parts appear:
 * frame, rounded corners, 3D edges, shadow and text. The appearance setters go through setDrawn,
 * while the font is reference-counted and has its own path through setFont.
 */
#include "platform/gui/CParamDisplay.h"

#include "platform/gui/CBitmap.h"
#include "platform/gui/CDrawContext.h"
#include "platform/gui/CGraphicsPath.h"

#include <cmath>
#include <cstdio>

namespace VSTGUI {

CParamDisplay::CParamDisplay (const CRect& size, CBitmap* background, const int32_t style)
    : CControl (size, nullptr, -1, background), style (style)
{
	setFont (kNormalFont);
	setWantsFocus (false);
}

CParamDisplay::CParamDisplay (const CParamDisplay& o)
    : CControl (o), valueToString (o.valueToString), horiTxtAlign (o.horiTxtAlign), style (o.style),
      valuePrecision (o.valuePrecision), fontColor (o.fontColor), backColor (o.backColor),
      frameColor (o.frameColor), shadowColor (o.shadowColor), textInset (o.textInset),
      shadowTextOffset (o.shadowTextOffset), backOffset (o.backOffset), roundRectRadius (o.roundRectRadius),
      frameWidth (o.frameWidth)
{
	// The font is left out of the initialiser list and set here, so the copy holds its own
	// reference for the destructor to forget.
	setFont (o.fontID);
}

CParamDisplay::~CParamDisplay ()
{
	if (fontID)
		fontID->forget ();
}

void CParamDisplay::setFont (CFontRef font)
{
	if (rebind (fontID, font))
		setDirty (true);
}

void CParamDisplay::setFontColor (CColor color) { setDrawn (fontColor, color); }

void CParamDisplay::setBackColor (CColor color) { setDrawn (backColor, color); }

void CParamDisplay::setFrameColor (CColor color) { setDrawn (frameColor, color); }

void CParamDisplay::setShadowColor (CColor color) { setDrawn (shadowColor, color); }

void CParamDisplay::setShadowTextOffset (const CPoint& offset) { setDrawn (shadowTextOffset, offset); }

void CParamDisplay::setHoriAlign (CHoriTxtAlign hAlign) { setDrawn (horiTxtAlign, hAlign); }

void CParamDisplay::setTextInset (const CPoint& p) { setDrawn (textInset, p); }

void CParamDisplay::setStyle (int32_t val) { setDrawn (style, val); }

void CParamDisplay::setStyleBit (int32_t bit, bool state)
{
	setStyle (state ? (style | bit) : (style & ~bit));
}

void CParamDisplay::setRoundRectRadius (const CCoord& radius) { setDrawn (roundRectRadius, radius); }

void CParamDisplay::setFrameWidth (const CCoord& width) { setDrawn (frameWidth, width); }

void CParamDisplay::setPrecision (uint8_t precision) { setDrawn (valuePrecision, precision); }

std::string CParamDisplay::formatValue () const
{
	char text[256] = {};
	// A converter that returns false falls through to the default format, which overwrites
	// whatever it left in the buffer. The const_cast is needed because the callback takes a
	// non-const display.
	if (valueToString && valueToString (value, text, const_cast<CParamDisplay*> (this)))
		return text;
	// The precision sets the decimals and the width pads to two characters: 0.5 with precision 2
	// gives "0.50", and 3 with precision 0 gives " 3". snprintf cuts longer text to fit the
	// buffer.
	std::snprintf (text, sizeof (text), "%2.*f", static_cast<int> (valuePrecision),
	               static_cast<double> (value));
	return text;
}

void CParamDisplay::draw (CDrawContext* context)
{
	// Returns before setDirty, so the dirty flag keeps its state.
	if (style & kNoDrawStyle)
		return;
	drawBack (context);
	drawPlatformText (context, formatValue ().c_str ());
	setDirty (false);
}

void CParamDisplay::drawBack (CDrawContext* context, CBitmap* newBack)
{
	context->setDrawMode (kAliasing);
	// A bitmap passed in wins over the control's own, and either one replaces the fill and frame.
	// The 3D edges further down are drawn in both cases.
	CBitmap* back = newBack ? newBack : getBackground ();
	if (back)
	{
		back->draw (context, size, backOffset);
	}
	else if (!getTransparency ())
	{
		context->setFillColor (backColor);
		const bool drawFrame = !(style & (k3DIn | k3DOut | kNoFrame));
		if (style & kRoundRectStyle)
		{
			context->setDrawMode (kAntiAliasing);
			CRect r (size);
			// A stroke is centred on its path, so insetting by half the width keeps the frame
			// inside size. With width 2 and edges at 0 and 100, the path runs at 1 and 99 and the
			// stroke covers 0 to 2 and 98 to 100.
			r.inset (frameWidth / 2., frameWidth / 2.);
			CGraphicsPath path;
			path.addRoundRect (r, roundRectRadius);
			context->drawGraphicsPath (&path, CDrawContext::kPathFilled);
			if (drawFrame)
			{
				context->setLineStyle (kLineSolid);
				context->setLineWidth (frameWidth);
				context->setFrameColor (frameColor);
				context->drawGraphicsPath (&path, CDrawContext::kPathStroked);
			}
		}
		else
		{
			context->drawRect (size, kDrawFilled);
			if (drawFrame)
			{
				context->setLineStyle (kLineSolid);
				context->setLineWidth (frameWidth);
				context->setFrameColor (frameColor);
				CRect r (size);
				r.inset (frameWidth / 2., frameWidth / 2.);
				context->drawRect (r, kDrawStroked);
			}
		}
	}
	if (style & (k3DIn | k3DOut))
	{
		// Light and dark edges: dark on the top left when pressed in.
		const CColor light = (style & k3DIn) ? kBlackCColor : kWhiteCColor;
		// The two colours swap when k3DIn is set, so light is then black. k3DIn also wins if both
		// bits are set.
		const CColor dark = (style & k3DIn) ? kWhiteCColor : kBlackCColor;
		// Half a unit in, a line of width 1 covers exactly the outermost unit: centred on 0.5, it
		// spans 0 to 1.
		const CRect r (size.left + 0.5, size.top + 0.5, size.right - 0.5, size.bottom - 0.5);
		context->setLineWidth (1.);
		context->setFrameColor (light);
		context->drawPolyline ({r.getBottomLeft (), r.getTopLeft (), r.getTopRight ()});
		context->setFrameColor (dark);
		context->drawPolyline ({r.getTopRight (), r.getBottomRight (), r.getBottomLeft ()});
	}
}

void CParamDisplay::drawPlatformText (CDrawContext* context, UTF8StringPtr string)
{
	drawPlatformText (context, string, size);
}

void CParamDisplay::drawPlatformText (CDrawContext* context, UTF8StringPtr string, const CRect& rect)
{
	if (style & kNoTextStyle)
		return;
	CRect textRect (rect);
	textRect.inset (textInset.x, textInset.y);
	CRect oldClip;
	context->getClipRect (oldClip);
	CRect newClip (textRect);
	// Limits the text to the clip already in force, so it cannot draw outside an enclosing region.
	newClip.bound (oldClip);
	context->setClipRect (newClip);
	context->setDrawMode (kAntiAliasing);
	context->setFont (fontID);
	// The shadow goes first so that the text lies on top. It is offset but shares the text's clip,
	// so a large offset gets cut off.
	if (style & kShadowText)
	{
		CRect shadowRect (textRect);
		shadowRect.offset (shadowTextOffset);
		context->setFontColor (shadowColor);
		context->drawString (string, shadowRect, horiTxtAlign, true);
	}
	context->setFontColor (fontColor);
	context->drawString (string, textRect, horiTxtAlign, true);
	// Restores the caller's clip. An early return added after setClipRect above would leave later
	// drawing confined to this text box.
	context->setClipRect (oldClip);
}

} // namespace VSTGUI
