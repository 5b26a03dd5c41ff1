/*
 * Draws shapes that controls share by filling or stroking graphics paths. Paths made here are
 * wrapped in owned, which takes over the creator's reference and drops it at the end of the scope
 * or expression. The helpers leave their colours and line width set in the context, so code that
 * draws afterwards must set its own. Where the context makes no path, the rounded fill falls back
 * to a rectangle and the tick is left out.
 */
#include "toolkit/controls/ControlPaint.h"

#include "toolkit/draw/QVDrawTools.h"

using namespace VSTGUI;

namespace controlpaint {

void fillRoundRect(CDrawContext* context, const CRect& rect, double radius, const CColor& colour)
{
	context->setFillColor(colour);
	if (auto path = owned(context->createRoundRectGraphicsPath(rect, radius)))
		context->drawGraphicsPath(path, CDrawContext::kPathFilled);
	else
		context->drawRect(rect, kDrawFilled);
}

void addPolyline(CGraphicsPath* path, std::initializer_list<CPoint> points)
{
	bool first = true;
	for (const CPoint& p : points)
	{
		// A new subpath for each call lets several polylines share one path with no line joining
		// them.
		if (first)
			path->beginSubpath(p);
		else
			path->addLine(p);
		first = false;
	}
}

void addLine(CGraphicsPath* path, const CRect& r, double x1, double y1, double x2, double y2)
{
	addPolyline(path, {QVDrawTools::getPointOnRect(r, x1, y1), QVDrawTools::getPointOnRect(r, x2, y2)});
}

void strokeInEach(CDrawContext* context, CGraphicsPath* path, std::initializer_list<CColor> colours)
{
	if (!path)
		return;
	for (const CColor& colour : colours)
	{
		context->setFrameColor(colour);
		context->drawGraphicsPath(path, CDrawContext::kPathStroked);
	}
}

void strokePath(CDrawContext* context, CGraphicsPath* path, const CColor& colour, double width)
{
	context->setLineWidth(width);
	context->setFrameColor(colour);
	context->drawGraphicsPath(path, CDrawContext::kPathStroked);
}

CRect iconSquare(const CRect& rect, double frac, double ratio)
{
	return QVDrawTools::getShapedRect(QVDrawTools::getSmallerRect(rect, frac, frac, 3), ratio, 3);
}

void drawCheckBox(CDrawContext* context, const CRect& box, const CColor& boxColour, const CColor* markColour,
                  double markWidth)
{
	strokeInEach(context, owned(QVDrawTools::createShadingPathTop(context, box, 1, 1)),
	             {CColor(0, 0, 0, 56)});
	strokeInEach(context, owned(QVDrawTools::createShadingPathBottom(context, box, 1, 1)),
	             {CColor(255, 255, 255, 48)});
	CRect inner = box;
	inner.inset(1, 1);
	fillRoundRect(context, QVDrawTools::getSmallerPx(inner, 1, 1, 3), 1, boxColour);
	if (!markColour)
		return;
	auto mark = owned(context->createGraphicsPath());
	if (!mark)
		return;
	// The width scales both axes, so the tick expects a square box. For a box of 10 at the origin
	// it runs (2.3, 5), (3.83, 7.45), (8.02, 1.77).
	const double n = box.getWidth();
	addPolyline(mark.get(), {CPoint(box.left + 0.23 * n, box.top + 0.5 * n),
	                         CPoint(box.left + 0.383 * n, box.top + 0.745 * n),
	                         CPoint(box.left + 0.802 * n, box.top + 0.177 * n)});
	strokePath(context, mark.get(), *markColour, markWidth);
}

} // namespace controlpaint
