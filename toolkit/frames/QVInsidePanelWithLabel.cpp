/*
 * Paints the panel, then lays a bitmap of the caption over its left edge. Each drawImage call runs
 * drawLabel first, so a changed caption, font code or colour shows at the next paint. drawLabel
 * also measures the text, and that width sets the strip that takes the mouse, so the strip is
 * right only once the panel has been painted.
 */
#include "toolkit/frames/QVInsidePanelWithLabel.h"

#include "platform/gui/CDrawContext.h"
#include "platform/gui/CFontDesc.h"

#include <cmath>
#include <cstring>

using namespace VSTGUI;

namespace {

CFontRef fontForCode(int code)
{
	switch (code)
	{
	case 1:
		return kNormalFontVeryBig;
	case 2:
		return kNormalFontBig;
	case 4:
		return kNormalFontSmall;
	case 5:
		return kNormalFontSmaller;
	case 6:
		return kNormalFontVerySmall;
	default:
		return kNormalFont;
	}
}

} // namespace

QVInsidePanelWithLabel::QVInsidePanelWithLabel(const CRect& size, float scale, CColor panelColour,
                                               int cornerRadius, int width, const char* caption, int fontCode,
                                               CColor captionColour)
    : QVInsidePanel(size, scale, panelColour, cornerRadius, width), fontCode(fontCode),
      captionColour(captionColour)
{
	// The array starts zeroed and its last byte is not written, so a cut caption still ends in 0.
	// A null caption leaves the text empty.
	if (caption)
		std::strncpy(this->caption, caption, kCaptionSize - 1);
}

QVInsidePanelWithLabel::~QVInsidePanelWithLabel() = default;

CBaseObject* QVInsidePanelWithLabel::newCopy() const
{
	auto* copy = new QVInsidePanelWithLabel(designRect, static_cast<float>(baseScaler), colour, cornerRadius,
	                                        width, caption, fontCode, captionColour);
	// These two are not constructor arguments, so they have to be carried over by hand.
	copy->captionOffset = captionOffset;
	copy->margin = margin;
	return copy;
}

void QVInsidePanelWithLabel::drawLabel()
{
	// Dropped first, so that when no offscreen context can be made drawImage finds no picture
	// instead of an outdated one.
	picture = nullptr;
	const CRect view = getViewSize();
	auto offscreen = COffscreenContext::create(CPoint(view.getWidth(), view.getHeight()), 1.);
	if (!offscreen)
		return;
	offscreen->beginDraw();
	CFontRef font = fontForCode(fontCode);
	offscreen->setFont(font);
	captionWidth = static_cast<int>(offscreen->getStringWidth(caption));
	CRect box(0, 0, captionWidth, std::floor(font->getSize() - 1));
	offscreen->setFillColor(CColor::fromRGBA(0x00000012));
	// Each pass is a pixel smaller on every side, so the layers of alpha 18 overlap and the middle
	// comes out darkest. The inset of -3 below gives the text the full box back.
	for (int i = 0; i < 3; ++i)
	{
		offscreen->drawRect(box, kDrawFilled);
		box.inset(1, 1);
	}
	box.inset(-3, -3);
	offscreen->setFontColor(captionColour);
	offscreen->drawString(caption, box, kLeftText, true);
	offscreen->endDraw();
	picture = shared(offscreen->getBitmap());
	// With an offset of 0, a caption 60 pixels wide and a margin of 4, the strip is 64 pixels
	// wide.
	setMouseableArea(
	    CRect(view.left, view.top, view.left + captionOffset + captionWidth + margin, view.bottom));
}

void QVInsidePanelWithLabel::drawImage(CDrawContext* context)
{
	drawPanel(context);
	drawLabel();
	if (picture)
	{
		const CRect view = getViewSize();
		const double top = view.top + static_cast<int>((view.getHeight() - picture->getHeight()) / 2);
		context->drawBitmap(
		    picture, CRect(view.left, top, view.left + picture->getWidth(), top + picture->getHeight()));
	}
	setDirty(false);
}
