// The three-jack I/O unit drawings in their own colours and tinted as the
// views tint them, the second-revision four-jack unit and the wiring
// overlay; then the routing page's composites of layout class 2 and of the
// second revision with the routing panel's lamp boxes (green) and the
// transformer page's button places (blue lines) laid over them.

#include "tools/artsheet/SheetSection.h"

#include <algorithm>
#include <string>

using namespace VSTGUI;
using namespace sheet;

namespace {

constexpr double kViewAspect = 3.27176;
constexpr int kRowHeight = 150, kLargeHeight = 240, kCompositeHeight = 300;

void drawComposite(CDrawContext* c, SVGPathView& s, bool model10, CColor unit, const CRect& view)
{
	const double w = view.getWidth();
	if (model10)
	{
		s.mSVG_OXIOB4R2.draw(c, view, kAlignBottom, kOwnColours, false, 0);
	}
	else
	{
		s.mSVG_OXIO.draw(c, CRect(view.left, view.top, view.left + 0.5 * w, view.bottom), kAlignBottom,
		                 darker(unit, 0.1), false, 1);
		s.mSVG_OXIO_BACK.draw(c, CRect(view.left + 0.5 * w, view.top, view.right, view.bottom), kAlignBottom,
		                      unit, false, 1);
	}
	// Models 10 and 2, the first of layout classes 8 and 2.
	const int model = model10 ? 10 : 2;
	drawLamps(c, view, model10 ? 8 : 2, model);
	drawButtons(c, view, model10 ? 8 : 2, model);
	outline(c, view, CColor(170, 170, 170, 255));
	c->setFrameColor(CColor(170, 170, 170, 255));
	c->drawLine(CPoint(view.left + 0.5 * w, view.top), CPoint(view.left + 0.5 * w, view.bottom));
}

void drawUnits(CDrawContext* c, SVGPathView& s, const CRect& area)
{
	const double used = drawTintedRows(c, area,
	                                   {{"SVG_OXIO", s.mSVG_OXIO, {}},
	                                    {"SVG_OXIO_BACK", s.mSVG_OXIO_BACK, {}},
	                                    {"SVG_OXIO_WIRING", s.mSVG_OXIO_WIRING, {}},
	                                    {"SVG_OXIOB4R2", s.mSVG_OXIOB4R2, {}}},
	                                   kRowHeight);
	// Front and back large in their own colours, for the details.
	const CRect large(area.left, area.top + used, area.right, area.top + used + kLargeHeight);
	QVPathContainer* const bigOnes[] = {&s.mSVG_OXIO, &s.mSVG_OXIO_BACK};
	for (int col = 0; col < 2; ++col)
	{
		CRect placed;
		bigOnes[col]->draw(c, cell(large, 2, 1, col, 0, 16), 3, kOwnColours, false, 0, CRect(), 0, CPoint(),
		                   0, &placed);
		outline(c, placed, CColor(120, 160, 220, 255));
	}
	// The routing composites: layout class 2 red and blue, the second revision.
	s.mSVG_OXIOB4R2.getBounds(c);
	const CRect comps(area.left, large.bottom + 10, area.right, large.bottom + 10 + 2 * kCompositeHeight);
	for (int i = 0; i < 3; ++i)
	{
		const CRect cl = i < 2 ? cell(comps, 2, 2, i, 0, 24) : cell(comps, 1, 2, 0, 1, 24);
		const double w = std::min(cl.getWidth(), (cl.getHeight() - 16) * kViewAspect);
		const CRect view(cl.left, cl.top, cl.left + w, cl.top + w / kViewAspect);
		drawComposite(c, s, i == 2, kUnitTints[i == 1 ? 1 : 0], view);
		const char* text =
		    i < 2 ? "routing view, layout class 2: lamps green, transformer buttons blue"
		          : "routing view, model 10 (own colours): lamps green, transformer buttons blue";
		caption(c, text, CRect(view.left, view.bottom + 2, view.right, view.bottom + 16));
	}
}

const SheetSectionRegistrar
    kUnitsOxioSection({"Units, I/O three-jack and second-revision four-jack: own colours, "
                       "tinted; routing composites with lamps and buttons",
                       4 * kRowHeight + kLargeHeight + 10 + 2 * kCompositeHeight, drawUnits});

} // namespace
