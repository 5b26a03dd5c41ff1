/*
 * Draws a centred bitmap and lays an outline over it while the mouse is on an enabled control. The
 * outline is rendered into an offscreen bitmap and kept between draws. Entering and leaving switch
 * mouseOver, which drawImage reads; a press goes out through valueChanged.
 */
#include "toolkit/buttons/QVHoverButton.h"

#include "platform/gui/CDrawContext.h"
#include "platform/gui/CGraphicsPath.h"

using namespace VSTGUI;

QVHoverButton::QVHoverButton(const CRect& size, IControlListener* listener, long tag, CBitmap* bitmap,
                             float scale)
    : QVControl(size, listener, tag, scale), face(bitmap)
{}

QVHoverButton::~QVHoverButton() = default;

CBaseObject* QVHoverButton::newCopy() const
{
	auto* copy =
	    new QVHoverButton(designRect, getListener(), getTag(), face.get(), static_cast<float>(baseScaler));
	// The outline bitmap is not carried over; the copy renders its own on its first draw.
	copy->enabled = enabled;
	copy->mouseOver = mouseOver;
	copy->active = active;
	copy->highlightColor = highlightColor;
	copy->diameter = diameter;
	copy->QVControl::setValue(getValue());
	return copy;
}

void QVHoverButton::setMouseOver(bool flag) { setDrawn(mouseOver, flag); }

CMouseEventResult QVHoverButton::onMouseDown(CPoint&, const CButtonState&)
{
	QVControl::setValue(1.f);
	valueChanged();
	return kMouseEventHandled;
}

CMouseEventResult QVHoverButton::onMouseEntered(CPoint&, const CButtonState&)
{
	setMouseOver(true);
	return kMouseEventHandled;
}

CMouseEventResult QVHoverButton::onMouseExited(CPoint&, const CButtonState&)
{
	setMouseOver(false);
	return kMouseEventHandled;
}

CRect QVHoverButton::bitmapPlace(const CRect& view, double bitmapWidth, double bitmapHeight)
{
	// Adding 0.5 before the cut does the rounding for a bitmap that fits: a 20 wide bitmap in a 31
	// wide view has an offset of 5.5, which becomes 6.
	const int x = static_cast<int>(static_cast<float>((view.getWidth() - bitmapWidth) / 2) + 0.5f);
	const int y = static_cast<int>(static_cast<float>((view.getHeight() - bitmapHeight) / 2) + 0.5f);
	return CRect(view.left + x, view.top + y, view.left + x + bitmapWidth, view.top + y + bitmapHeight);
}

void QVHoverButton::makeHighlight()
{
	const CRect view = getViewSize();
	// Made for the view's size; a resized view makes it again.
	if (highlight && highlight->getWidth() == view.getWidth() && highlight->getHeight() == view.getHeight())
		return;
	// Dropped before the new one is made, so a failed creation leaves no outline of the old size.
	// drawImage then skips the outline, and the next draw tries again.
	highlight = nullptr;
	auto picture = COffscreenContext::create(CPoint(view.getWidth(), view.getHeight()), 1.);
	if (!picture)
		return;
	picture->beginDraw();
	picture->setDrawMode(CDrawMode(kAntiAliasing | kNonIntegralMode));
	picture->setFrameColor(highlightColor);
	picture->setLineWidth(1);
	const CRect outline = getSmallerPx(CRect(0, 0, view.getWidth(), view.getHeight()), 1, 1, 3);
	if (auto path = owned(picture->createRoundRectGraphicsPath(outline, 2)))
		picture->drawGraphicsPath(path, CDrawContext::kPathStroked);
	picture->endDraw();
	// Takes a reference of its own, so the bitmap outlives the offscreen context, which is
	// released when this method returns.
	highlight = shared(picture->getBitmap());
}

void QVHoverButton::drawImage(CDrawContext* context)
{
	const CRect view = getViewSize();
	makeHighlight();
	if (face)
	{
		const CRect place = bitmapPlace(view, face->getWidth(), face->getHeight());
		context->drawBitmap(face, place, CPoint(0, 0), enabled ? 1.f : 0.5f);
	}
	// Drawn after the face so that the outline lies on top of it.
	if (enabled && mouseOver && highlight)
		context->drawBitmap(highlight, view, CPoint(0, 0), 1.f);
	setDirty(false);
}
