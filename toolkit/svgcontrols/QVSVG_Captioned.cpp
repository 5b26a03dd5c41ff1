#include "toolkit/svgcontrols/QVSVG_Captioned.h"

#include "toolkit/svgcontrols/QVSVG_Button.h"
#include "toolkit/vector/QVPathContainer.h"

#include <cmath>

using namespace VSTGUI;

namespace {

void drawFrameOf(QVButton& b, CDrawContext* context)
{
	if (!b.drawFrame)
		return;
	CColor none = QVSVG_Common::kUnset;
	QVDrawTools::makeHoverButton(context, b.getViewSize(), 1, b.cornerRadius * b.scaler, none, 1,
	                             b.glassAmount, false, false);
}

// Artwork that is not built yet is built at once: these buttons do not wait
// for the store.
void buildNow(QV_SVG_BaseObject* artwork, CDrawContext* context)
{
	if (!artwork->ready())
		artwork->buildPaths(context);
}

CRect captionedFaceRect(const QVButton& b, const QVSVG_Common& c, CDrawContext* context)
{
	CRect r = b.getViewSize();
	const CRect bounds = c.artwork->getBounds(context);
	if (bounds.getHeight() > 0)
		r = QVDrawTools::getShapedRect(r, bounds.getWidth() / bounds.getHeight(), c.alignment);
	double f = 0.8 * c.sizeFactor;
	if (b.flashLevel != 0)
		f *= (b.getValue() <= 0 && b.latchButton) ? b.flashLevel / 80 + 1 : b.flashLevel / 20 + 1;
	return QVDrawTools::getSmallerRect(r, f, f, 3);
}

// The caption starts a small gap right of the icon's right edge (the icon
// is inset in its shaped box, so its width alone would put the caption on it).
int captionShift(const QVButton& b, const CRect& face)
{
	constexpr double kGap = 3;
	return static_cast<int>(std::ceil((face.right - b.getViewSize().left) / b.scaler + kGap));
}

// The caption is shown part 0.
constexpr size_t kIconPart = 1;

// Where a captioned face's artwork goes (r), built at once; without
// artwork the caption moves in, no picture is shown and the answer is false.
template <class Face>
bool placeArtwork(Face& face, CDrawContext* context, CRect& r)
{
	if (!face.artwork)
	{
		face.textOffset = static_cast<int>(2 * face.scaler);
		face.clearPart(kIconPart);
		return false;
	}
	buildNow(face.artwork, context);
	r = captionedFaceRect(face, face, context);
	return true;
}

} // namespace

QVSVG_ButtonAndText::QVSVG_ButtonAndText(const CRect& rect, IControlListener* listener, long tag,
                                         const char* text, float scale, CColor textColor, int fontSize,
                                         int textOffset, int secondOffset, QVTipMan* tipMan,
                                         const char* tipTitle, const char* onText, const char* offText)
    : QVButtonAndText(rect, listener, tag, text, scale, textColor, fontSize, textOffset, secondOffset, false,
                      false, tipMan, tipTitle, onText, offText),
      QVSVG_Common(this)
{}

float QVSVG_ButtonAndText::drawFace(CDrawContext* context)
{
	drawFrameOf(*this, context);
	drawSVGFaceFill(*this, context, fillWeight);
	CRect r;
	if (!placeArtwork(*this, context, r))
		return 0;
	// The shown part is where the picture lands, fitted by its own shape.
	CRect shown = r;
	if (!resizing)
	{
		const float dimActive = static_cast<float>((1 - (active ? 1 : 0)) * 0.8);
		const float dimEnabled = enabled ? 0.f : 1.f;
		if (isSet(secondColour))
			artwork->draw(context, r, 3, secondColour, false, colourMode, CRect(), 0, CPoint(), dimActive,
			              &shown);
		else if (isSet(colour))
			artwork->draw(context, r, 3, colour, false, colourMode, CRect(), 0, CPoint(), dimEnabled, &shown);
		else
			artwork->draw(context, r, 3, kUnset, false, 0, CRect(), 0, CPoint(), dimEnabled, &shown);
	}
	setPicturePart(kIconPart, shown);
	textOffset = captionShift(*this, r);
	return 0;
}

QVSVG_OptionCheckBox::QVSVG_OptionCheckBox(const CRect& rect, IControlListener* listener, long tag,
                                           const char* caption, QV_SVG_BaseObject* art, float scale,
                                           QVTipMan* tipMan, const char* tipTitle, const char* onText,
                                           const char* offText, float size)
    : QVButtonAndText(rect, listener, tag, caption, scale, CColor(255, 255, 255, 255), 12, 4, 0, false, false,
                      tipMan, tipTitle, onText, offText),
      QVSVG_Common(this)
{
	artwork = art;
	sizeFactor = size;
	setOnColor(CColor(0, 255, 0, 255));
	setOffColor(CColor(127, 127, 127, 255));
	colourMode = 2;
	alignment = 4;
}

float QVSVG_OptionCheckBox::drawFace(CDrawContext* context)
{
	drawFrameOf(*this, context);
	CRect r;
	if (!placeArtwork(*this, context, r))
		return 0;
	CRect shown = r;
	if (!resizing)
	{
		CColor tint = value > 0.5f ? onColor : offColor;
		if (flashTimer->level > 0)
			tint = kWhiteCColor;
		if (layerId[0])
			artwork->drawLayer(context, r, layerId, 3, tint, 1.0f);
		else
			artwork->draw(context, r, 3, tint, false, 2, CRect(), 0, CPoint(),
			              static_cast<float>((1 - (active ? 1 : 0)) * 0.8), &shown);
	}
	setPicturePart(kIconPart, shown);
	textOffset = captionShift(*this, r);
	return 0;
}
