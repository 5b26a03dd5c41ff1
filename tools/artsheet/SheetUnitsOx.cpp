// The single-jack and quad-input unit drawings, the wiring overlays and the
// no-hub notice in their own colours and tinted as the views tint them;
// then the routing page's composites of layout classes 0 and 1 with the
// lamp boxes laid over them where the routing page puts its lamps.

#include "tools/artsheet/SheetSection.h"

#include <string>

using namespace VSTGUI;
using namespace sheet;

namespace {

constexpr int kRowHeight = 150, kCompositeHeight = 240;

// The routing view in view: its aspect is 3.27176, the picture area's 0.8 x 0.5.
void drawComposite(CDrawContext* c, SVGPathView& s, int layoutClass, CColor unit, const CRect& view)
{
	const double w = view.getWidth(), h = view.getHeight();
	if (layoutClass == 0)
	{
		const CRect back(view.left + 0.25 * w, view.top + 0.5 * h, view.left + 0.5 * w, view.bottom);
		const CRect front(view.left + 0.5 * w, view.top + 0.5 * h, view.left + 0.75 * w, view.bottom);
		s.mSVG_OX_BACK.draw(c, back, kAlignBottom, darker(unit, 0.2), false, 1);
		s.mSVG_OX_FRONT.draw(c, front, kAlignBottom, unit, false, 1);
	}
	else
	{
		CRect left(view.left, view.top, view.left + 0.5 * w, view.bottom);
		left.offset(0, -0.04 * h);
		s.mSVG_OXQ.draw(c, left, kAlignBottom, darker(unit, 0.2), false, 1);
		s.mSVG_OXQ_FRONT.draw(c, CRect(view.left + 0.5 * w, view.top, view.right, view.bottom), kAlignBottom,
		                      unit, false, 1);
	}
	// The first model of each class: models 0 and 1.
	drawLamps(c, view, layoutClass, layoutClass);
	outline(c, view, CColor(170, 170, 170, 255));
	c->setFrameColor(CColor(170, 170, 170, 255));
	c->drawLine(CPoint(view.left + 0.5 * w, view.top), CPoint(view.left + 0.5 * w, view.bottom));
}

void drawUnits(CDrawContext* c, SVGPathView& s, const CRect& area)
{
	// The wiring strokes are too thin to see in the whole frame: zoomed.
	const double used = drawTintedRows(c, area,
	                                   {{"SVG_OX_BACK", s.mSVG_OX_BACK, {}},
	                                    {"SVG_OX_FRONT", s.mSVG_OX_FRONT, {}},
	                                    {"SVG_OX_WIRING", s.mSVG_OX_WIRING, {78, 228, 142, 284}},
	                                    {"SVG_NOHUB", s.mSVG_NOHUB, {}},
	                                    {"SVG_OXQ", s.mSVG_OXQ, {}},
	                                    {"SVG_OXQ_FRONT", s.mSVG_OXQ_FRONT, {}},
	                                    {"SVG_OXQ_WIRING", s.mSVG_OXQ_WIRING, {34, 230, 160, 282}}},
	                                   kRowHeight);
	// The routing composites: class 0 and class 1, each red and blue.
	const CRect comps(area.left, area.top + used, area.right, area.top + used + 2 * kCompositeHeight);
	for (int layoutClass = 0; layoutClass < 2; ++layoutClass)
		for (int col = 0; col < 2; ++col)
		{
			const CRect cl = cell(comps, 2, 2, col, layoutClass, 24);
			const double w = std::min(cl.getWidth(), (cl.getHeight() - 16) * 3.27176);
			const CRect view(cl.left, cl.top, cl.left + w, cl.top + w / 3.27176);
			drawComposite(c, s, layoutClass, kUnitTints[col], view);
			const std::string text =
			    "routing view, layout class " + std::to_string(layoutClass) + ", lamps in green";
			caption(c, text.c_str(), CRect(view.left, view.bottom + 2, view.right, view.bottom + 16));
		}
}

const SheetSectionRegistrar
    kUnitsOxSection({"Units, single-jack and quad-input: own colours, tinted red, blue, "
                     "white, black; routing composites with lamps",
                     7 * kRowHeight + 2 * kCompositeHeight, drawUnits});

} // namespace
