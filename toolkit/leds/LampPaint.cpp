/*
 * Draws a round lamp from two rim arcs and a stack of shrinking discs. fillDiscs asks discColour
 * for each disc's colour, and discColour steps every channel separately.
 */
#include "toolkit/leds/LampPaint.h"

#include "platform/gui/CGraphicsPath.h"

using namespace VSTGUI;

namespace lamppaint {

namespace {

const CColor kShadow = CColor::fromRGBA(0x00000038);
const CColor kHighlight = CColor::fromRGBA(0xFFFFFF30);

void strokeArc(CDrawContext* context, const CRect& rect, double from, double to, const CColor& colour)
{
	auto path = owned(context->createGraphicsPath());
	if (!path)
		return;
	path->addArc(rect, from, to, false);
	context->setFrameColor(colour);
	context->drawGraphicsPath(path, CDrawContext::kPathStroked);
}

uint8_t step(uint8_t from, uint8_t to, int n, int i)
{
	// The division comes first and drops the fraction: from 200 to 100 with n = 7 the step is -14,
	// so disc 6 gets 116, not 100. A difference smaller than n gives no change at all.
	return static_cast<uint8_t>(from + ((static_cast<int>(to) - static_cast<int>(from)) / n) * i);
}

} // namespace

void strokeRim(CDrawContext* context, const CRect& rect)
{
	strokeArc(context, rect, 345, 120, kShadow);
	strokeArc(context, rect, 120, 345, kHighlight);
}

void strokeEllipse(CDrawContext* context, const CRect& rect, const CColor& colour)
{
	context->setFrameColor(colour);
	context->drawEllipse(rect, kDrawStroked);
}

CColor discColour(const CColor& from, const CColor& to, int n, int i)
{
	// Also keeps step from dividing by zero.
	if (n <= 0)
		return CColor(to.red, to.green, to.blue, 255);
	return CColor(step(from.red, to.red, n, i), step(from.green, to.green, n, i),
	              step(from.blue, to.blue, n, i), 255);
}

CRect fillDiscs(CDrawContext* context, CRect rect, int n, const CColor& from, const CColor& to, double shrink)
{
	// Set ahead of the loop so that the single disc drawn when n <= 0 is filled in `to`.
	context->setFillColor(to);
	for (int i = 0; i < n; ++i)
	{
		context->setFillColor(discColour(from, to, n, i));
		// Shrinks before drawing: a rect 20 wide with shrink 2 gives discs 16, 12 and 8 wide.
		rect.inset(shrink, shrink);
		context->drawEllipse(rect, kDrawFilled);
	}
	context->drawEllipse(rect, kDrawFilled);
	return rect;
}

} // namespace lamppaint
