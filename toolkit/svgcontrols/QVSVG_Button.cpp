/*
 * Paints a button face in layers: the optional fill, then the artwork at a size that follows hover
 * and press flash, then the sticker. The colours choose one of three ways to tint, with
 * secondColour first, then colour, then the on and off colours. Artwork that reports itself not
 * fully drawn leaves the button dirty, so drawing is tried again.
 */
#include "toolkit/svgcontrols/QVSVG_Button.h"

#include "toolkit/controls/ControlPaint.h"

using namespace VSTGUI;

void drawSVGFaceFill(QVButton& b, CDrawContext* context, float w)
{
	if (!QVSVG_Common::isSet(b.fillColor))
		return;
	// With w at 0.5 an active button gets 1.0 when on and 0.5 when off; an inactive one gets 0.7
	// and 0.2.
	const double opacity = (1 - w) * (0.4 + 0.6 * (b.active ? 1 : 0)) + (b.getValue() > 0.5f ? w : 0);
	const CRect r = QVDrawTools::getSmallerPx(b.getViewSize(), b.scaler, b.scaler, 3);
	controlpaint::fillRoundRect(context, r, b.cornerRadius * b.scaler,
	                            QVDrawTools::alpha(b.fillColor, opacity));
}

CRect swellForFlash(const QVButton& b, CRect rect, float s)
{
	if (b.flashLevel == 0 || s == 0)
		return rect;
	const bool latchedOff = b.getValue() <= 0 && b.latchButton;
	// The face already carries the factor s, so dividing by s makes the growth independent of it:
	// level 20 with s at 0.5 gives (1 + 0.5) / 0.5 = 3. A latching button that is off swells a
	// quarter as much. The early return above keeps s from being zero here.
	const double f = ((latchedOff ? b.flashLevel / 80 : b.flashLevel / 20) + s) / s;
	const CPoint c = rect.getCenter();
	const double hw = rect.getWidth() * f / 2, hh = rect.getHeight() * f / 2;
	return CRect(c.x - hw, c.y - hh, c.x + hw, c.y + hh);
}

QVSVG_Button::QVSVG_Button(const CRect& rect, IControlListener* listener, long tag, QV_SVG_BaseObject* art,
                           CColor tint, float scale, QVTipMan* tipMan, const char* tipTitle,
                           const char* onText, const char* offText, float size)
    : QVButton(rect, listener, tag, nullptr, tipTitle, scale, tipMan, onText, offText), QVSVG_Common(this)
{
	artwork = art;
	colour = tint;
	sizeFactor = size;
	offColor = onColor = fillColor = kUnset;
	cornerRadius = 2;
	flashTimer->tickPeriod = 20;
	flashTimer->holdTime = 20;
	flashOnPress = false;
	setOverlayRect(0.7, 0.2, 0, 0.2, 0);
}

void QVSVG_Button::drawView(CDrawContext* context, CRect rect)
{
	rect = swellForFlash(*this, faceRect(rect, scaleX, scaleY, mouseOver), sizeFactor);
	drawSVGFaceFill(*this, context, fillWeight);
	if (!artwork)
	{
		// With no artwork there is nothing to wait for, so the button is marked done and no
		// earlier picture stays listed as shown.
		clearParts();
		setDirty(false);
		return;
	}
	const float flash = flashTimer->level;
	const double activeF = active ? 1 : 0;
	bool drawn = true;
	// Where the artwork lands, fitted by its own shape; a layer fills the face.
	CRect shown = rect;
	if (isSet(secondColour))
		drawn = artwork->draw(context, rect, 3, secondColour, false, colourMode, CRect(), 0, CPoint(),
		                      static_cast<float>((1 - activeF) * 0.8), &shown);
	else if (isSet(colour))
	{
		if (ownLayerId[0])
			artwork->drawLayer(context, rect, ownLayerId, 3, colour, 1.0f);
		else
		{
			// A flash too weak to see, up to 0.1, is ignored. A stronger one also switches an off
			// button from colour mode 1 to 0.
			const bool blend = flash > 0.1f;
			const CColor tint = blend ? cb(colour, flashColor, flash) : colour;
			drawn = artwork->draw(context, rect, 3, alpha(tint, 0.5 + 0.5 * activeF), false,
			                      value < 0.5f && !blend ? 1 : 0, CRect(), 0, CPoint(), enabled ? 0.f : 1.f,
			                      &shown);
		}
	}
	else
	{
		CColor tint = value > 0.5f ? onColor : offColor;
		if (flash > 0.1f)
			tint = cb(tint, flashColor, flash);
		if (ownLayerId[0])
			artwork->drawLayer(context, rect, ownLayerId, 3, kUnset, 1.0f);
		else
			drawn = artwork->draw(context, rect, 3, tint, false, colourMode, CRect(), 0, CPoint(),
			                      static_cast<float>((1 - activeF) * 0.8), &shown);
	}
	drawSticker(context);
	if (drawn)
		setPicturePart(0, shown);
	else
	{
		clearParts();
		setDirty(true);
	}
}
