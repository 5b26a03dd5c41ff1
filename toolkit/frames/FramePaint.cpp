/*
 * Paints rounded shapes with stacked vertical gradients. bezelStops() turns a height and its pads
 * into two positions, and fillBezel() uses them to hand three colour parts to fillRamp(), which
 * fills one path once per part.
 */
#include "toolkit/frames/FramePaint.h"

#include "platform/gui/CGradient.h"
#include "platform/gui/CGraphicsPath.h"

#include <algorithm>
#include <cmath>

using namespace VSTGUI;

namespace framepaint {

void fillRamp(CDrawContext* context, const CRect& rect, double radius, const CRect& span,
              std::initializer_list<RampPart> parts)
{
	auto path = owned(context->createRoundRectGraphicsPath(rect, radius));
	if (!path)
		return;
	const CPoint top(span.left, span.top);
	const CPoint bottom(span.left, span.bottom);
	for (const RampPart& part : parts)
	{
		CGradient gradient;
		gradient.addColorStop(part.from, part.fromColour);
		gradient.addColorStop(part.to, part.toColour);
		context->fillLinearGradient(path, gradient, top, bottom);
	}
}

std::optional<BezelStops> bezelStops(double height, double topPad, double bottomPad)
{
	// Written as a negated test so that a NaN height is refused too.
	if (!(height > 0) || !std::isfinite(height))
		return std::nullopt;
	const auto unit = [](double v) { return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0; };
	const double upper = unit(0.85 * topPad / height);
	// Height 100 with pads 40 and 60 gives upper 0.34 and a lower of -0.2, clamped to 0 and then
	// raised to 0.34.
	const double lower = std::max(upper, unit((height - 2 * bottomPad) / height));
	return BezelStops{upper, lower};
}

void fillBezel(CDrawContext* context, const CRect& rect, double radius, const CRect& view,
               const BezelStops& stops)
{
	// The second and third parts start at alpha 0, so the earlier fill shows through at each seam;
	// the order matters.
	fillRamp(context, rect, radius, view,
	         {{0, CColor::fromRGBA(0x4F4F4FFF), stops.upper, CColor::fromRGBA(0x2E2E2EFF)},
	          {stops.upper, CColor::fromRGBA(0x29292900), stops.lower, CColor::fromRGBA(0x292929FF)},
	          {stops.lower, CColor::fromRGBA(0x29292900), 1, CColor::fromRGBA(0x1B1B1BFF)}});
}

} // namespace framepaint
