/*
 * Paints a translucent rounded panel and, while guideLines is set, three horizontal lines over it.
 * fillColour and guideLines are read at each draw, so a change shows at the next one.
 */
#include "app/views/QVSmoothingBackPanel.h"

#include "platform/gui/CDrawContext.h"
#include "platform/gui/CGraphicsPath.h"

using namespace VSTGUI;

namespace {

// The corner stays 4 pixels at every window size.
constexpr double kCornerRadius = 4;

} // namespace

QVSmoothingBackPanel::QVSmoothingBackPanel(const CRect& rect, float scale)
    : QVTileBar(rect, kTransparentCColor, alpha(kWhiteCColor, 0.1098), 1, 2, scale),
      fillColour(alpha(kWhiteCColor, 0.1098))
{
	style = 3;
}

void QVSmoothingBackPanel::drawImage(CDrawContext* context)
{
	const CRect v = getViewSize();
	const float s = getScaler();
	// Without a path only the fill is skipped; the guide lines are still drawn.
	if (auto path = owned(context->createRoundRectGraphicsPath(v, kCornerRadius)))
	{
		context->setFillColor(fillColour);
		context->drawGraphicsPath(path, CDrawContext::kPathFilled);
	}
	if (!guideLines)
		return;
	const CRect lines = getSmallerRect(v, 0.9, 1.0, 3);
	context->setFrameColor(alpha(kBlackCColor, 0.7));
	context->setLineWidth(0.5 * s);
	for (int i = 1; i <= 3; ++i)
	{
		const double y = lines.top + lines.getHeight() * i / 4;
		context->drawLine(CPoint(lines.left, y), CPoint(lines.right, y));
	}
}
