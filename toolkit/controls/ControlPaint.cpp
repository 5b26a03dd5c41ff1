#include "toolkit/controls/ControlPaint.h"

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
		if (first)
			path->beginSubpath(p);
		else
			path->addLine(p);
		first = false;
	}
}

} // namespace controlpaint
