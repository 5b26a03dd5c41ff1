/*
 * Draws a small step button as a filled triangle or as a minus or plus sign, and passes the wheel
 * on to the number field. The drawing method is picked by style and the shape by direction, while
 * fillColour supplies the colour for both. Each drawing method also records the area it filled as
 * the shown picture part.
 */
#include "toolkit/controls/QVControlArrow.h"

#include "toolkit/controls/ControlPaint.h"

#include "platform/gui/CDrawContext.h"
#include "platform/gui/KeptDrawings.h"

using namespace VSTGUI;

QVControlArrow::QVControlArrow(const CRect& rect, IControlListener* listener, float scale, CColor colour,
                               int direction, int style)
    : QVButton(rect, listener, direction < 0 ? kTagDown : kTagUp, nullptr, nullptr, scale, nullptr, nullptr,
               nullptr),
      direction(direction), style(style)
{
	setOffColor(colour);
	setOnColor(colour);
	setPushButton(true);
}

bool QVControlArrow::onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                             const CButtonState& buttons)
{
	return numberField && numberField->onWheel(where, axis, distance, buttons);
}

CColor QVControlArrow::fillColour() const
{
	// An inactive arrow has half the opacity. Flash and hover add up in the mix towards white: a
	// level of 1 under the mouse gives 0.3 + 0.1 = 0.4.
	return cb(alpha(offColor, active ? 1.0 : 0.5), CColor(255, 255, 255, 255),
	          0.3 * flashTimer->level + (mouseOver ? 0.1 : 0.0));
}

void QVControlArrow::drawImage(CDrawContext* context)
{
	if (style == 0)
		drawArrow(context);
	else if (style == 1)
		drawPlusMinus(context);
}

void QVControlArrow::drawArrow(CDrawContext* context)
{
	const CRect r = getViewSize();
	const CColor colour = fillColour();
	// The number fields' arrows show the same triangle frame after frame,
	// which a translucent fill makes costly: it is kept as an image.
	static const char kArrow = 0;
	// The key must hold everything that changes the image: size, direction and final colour, which
	// already includes flash, hover and active state. The address of kArrow keeps it apart from
	// other kinds of kept drawing.
	const KeptDrawingKey key{
	    &kArrow,
	    {r.getWidth(), r.getHeight(), static_cast<double>(direction), static_cast<double>(colour.toRGBA())}};
	drawKept(context, key, r, [&](CDrawContext* target) {
		auto path = owned(target->createGraphicsPath());
		if (!path)
			return;
		// In a 10 x 20 rect the left triangle has its tip at (0, 10) and its base along x = 10;
		// the right one mirrors it.
		if (direction < 0)
			controlpaint::addPolyline(
			    path.get(), {getPointOnRect(r, 0, 0.5), getPointOnRect(r, 1, 1), getPointOnRect(r, 1, 0)});
		else
			controlpaint::addPolyline(
			    path.get(), {getPointOnRect(r, 1, 0.5), getPointOnRect(r, 0, 1), getPointOnRect(r, 0, 0)});
		path->closeSubpath();
		const CColor before = target->getFillColor();
		target->setFillColor(colour);
		target->drawGraphicsPath(path.get(), CDrawContext::kPathFilled);
		target->setFillColor(before);
	});
	// Set outside the lambda, so it happens on every draw and does not depend on the image being
	// drawn anew.
	setPicturePart(0, r);
}

void QVControlArrow::drawPlusMinus(CDrawContext* context)
{
	auto path = owned(context->createGraphicsPath());
	if (!path)
		return;
	const CRect square = getSmallerRect(getShapedRect(getViewSize(), 1, 3), 0.75, 0.75, 3);
	// The strokes are 0.12 of the square: a side of 25 gives a thickness of 3.
	const CRect bar = getSmallerRect(square, 1, 0.12, 3);
	const CRect post = getSmallerRect(square, 0.12, 1, 3);
	if (direction < 0)
		path->addRect(bar);
	else
	{
		// One outline of twelve corners round the cross. Two overlapping rectangles would make the
		// filling of the centre depend on the fill rule.
		controlpaint::addPolyline(
		    path.get(),
		    {CPoint(post.left, post.top), CPoint(post.right, post.top), CPoint(post.right, bar.top),
		     CPoint(bar.right, bar.top), CPoint(bar.right, bar.bottom), CPoint(post.right, bar.bottom),
		     CPoint(post.right, post.bottom), CPoint(post.left, post.bottom), CPoint(post.left, bar.bottom),
		     CPoint(bar.left, bar.bottom), CPoint(bar.left, bar.top), CPoint(post.left, bar.top)});
		path->closeSubpath();
	}
	context->setFillColor(fillColour());
	context->drawGraphicsPath(path.get(), CDrawContext::kPathFilled);
	// A minus records only its bar, so the empty space above and below it does not count as
	// picture.
	setPicturePart(0, direction < 0 ? bar : square);
}
