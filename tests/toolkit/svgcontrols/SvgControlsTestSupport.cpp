/*
 * Builds the artwork's shapes in the order disc, square, bar, and counts the builds. The bar finds
 * its gradient by the name "shade", so both must use the same text.
 */
#include "tests/toolkit/svgcontrols/SvgControlsTestSupport.h"

#include "platform/gui/CGraphicsPath.h"

namespace svgcontrols_test {

void TestArtwork::buildPaths(CDrawContext* context)
{
	// A repeated call must neither add the shapes twice nor raise the count.
	if (isBuilt())
		return;
	++builds;
	CGraphicsPath* disc = context->createGraphicsPath();
	addSVGEllipse(disc, 50, 50, 50, 50);
	addPath(disc, CColor::fromRGBA(0x0000FFFF));
	CGraphicsPath* dot = context->createGraphicsPath();
	addSVGPath(dot, "M 45 45 L 55 45 L 55 55 L 45 55 Z ");
	addPath(dot, CColor::fromRGBA(0xFF0000FF), "DOT");
	// This path serves only to create the gradient and is released afterwards.
	CGraphicsPath* scratch = context->createGraphicsPath();
	addGradient(scratch->createGradient(0, 1, CColor(0, 0, 0, 255), CColor(255, 255, 255, 255)), "shade", 0,
	            100, 0, 0, QVMatrix());
	scratch->forget();
	CGraphicsPath* bar = context->createGraphicsPath();
	addSVGPath(bar, "M 0 95 L 100 95 L 100 100 L 0 100 Z ");
	addPath(bar, CColor::fromRGBA(0x000000FF), nullptr, nullptr, "shade");
}

} // namespace svgcontrols_test
