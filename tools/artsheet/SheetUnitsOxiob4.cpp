// The four-jack I/O unit (model OXIOB4) as the routing view composes it:
// front in the left half and back in the right half, tinted, with the
// routing panel's lamp boxes and the transformer page's button places drawn
// over it; then the unit tiles (models 8 and 10 show the front) and the
// wiring overlay with its frame.

#include "tools/artsheet/SheetSection.h"

using namespace VSTGUI;
using namespace sheet;

namespace {

constexpr double kViewAspect = 3.27176; // the routing view
CRect fitAspect(double aspect, const CRect& cell) { return fitBottom(CRect(0, 0, aspect, 1), cell); }

void drawComposite(CDrawContext* c, SVGPathView& s, CColor unit, const char* name, const CRect& cell)
{
	const CRect view = fitAspect(kViewAspect, CRect(cell.left, cell.top, cell.right, cell.bottom - 16));
	const CRect left(view.left, view.top, view.left + view.getWidth() / 2, view.bottom);
	CRect right = left;
	right.offset(left.getWidth(), 0);
	c->setFillColor(CColor(236, 236, 236, 255));
	c->drawRect(view, kDrawFilled);
	s.mSVG_OXIOB4_FRONT.draw(c, left, kAlignBottom, unit, false, 1);
	s.mSVG_OXIOB4_BACK.draw(c, right, kAlignBottom, unit, false, 1);
	outline(c, view, CColor(170, 170, 170, 255));

	drawButtons(c, view, 8, 8);
	drawLamps(c, view, 8, 8);
	caption(c, name, CRect(cell.left, cell.bottom - 16, cell.right, cell.bottom));
}

void drawTile(CDrawContext* c, SVGPathView& s, CColor unit, const CRect& cell)
{
	// A unit tile draws the front into 90 % of the tile, centred.
	const double w = cell.getWidth() * 0.9, h = cell.getHeight() * 0.9;
	const CRect inner(cell.left + (cell.getWidth() - w) / 2, cell.top + (cell.getHeight() - h) / 2,
	                  cell.left + (cell.getWidth() + w) / 2, cell.top + (cell.getHeight() + h) / 2);
	outline(c, cell, CColor(200, 200, 200, 255));
	s.mSVG_OXIOB4_FRONT.draw(c, inner, 3, unit, false, 1);
}

constexpr int kOwnRow = 210;
// Place boxes of the drawings, in artwork units.
const CRect kFrontPlaces[] = {{239.699, 175.545, 327.162, 263.955},
                              {492.872, 176.402, 581.198, 263.967},
                              {745.994, 176.433, 834.398, 263.935},
                              {1000.016, 176.454, 1087.570, 264.024}};
const CRect kBackPlaces[] = {{347.645, 145.650, 461.240, 259.282}, {503.848, 144.760, 527.175, 165.912},
                             {503.814, 189.700, 527.335, 209.840}, {503.760, 234.160, 527.250, 252.871},
                             {567.597, 204.608, 639.322, 268.220}, {670.432, 205.712, 720.594, 255.874},
                             {765.635, 145.660, 879.210, 259.265}};

template <size_t N>
void drawOwn(CDrawContext* c, QVPathContainer& art, const CRect (&places)[N], const CRect& cell)
{
	const CRect frame = art.getBounds(c);
	const CRect d = fitBottom(frame, cell);
	art.draw(c, d, kAlignBottom, kOwnColours, false, 0);
	outline(c, d, CColor(170, 170, 170, 255));
	const double s = d.getWidth() / frame.getWidth();
	for (const CRect& p : places)
		outline(c,
		        CRect(d.left + (p.left - frame.left) * s, d.top + (p.top - frame.top) * s,
		              d.left + (p.right - frame.left) * s, d.top + (p.bottom - frame.top) * s),
		        CColor(0, 200, 255, 255));
}

struct Unit
{
	CColor colour;
	const char* name;
};

const Unit kUnits[] = {{CColor(196, 0, 0, 255), "model 8, red (0x470)"},
                       {CColor(0, 117, 255, 255), "model 8, blue (0x471)"},
                       {CColor(255, 255, 255, 255), "model 8, white (0x474)"},
                       {CColor(0, 0, 0, 255), "model 8, black (other product ids)"}};

void drawUnits(CDrawContext* c, SVGPathView& store, const CRect& area)
{
	// A draw before the first build draws nothing; getBounds builds.
	store.mSVG_OXIOB4_FRONT.getBounds(c);
	store.mSVG_OXIOB4_BACK.getBounds(c);
	store.mSVG_OXIOB4_WIRING.getBounds(c);
	const CRect composites(area.left, area.top, area.right, area.top + 460);
	for (int i = 0; i < 4; ++i)
		drawComposite(c, store, kUnits[i].colour, kUnits[i].name, cell(composites, 2, 2, i % 2, i / 2, 16));

	const CRect lower(area.left, composites.bottom, area.right, area.bottom - kOwnRow);
	// The tile colours of the colour codes 0 to 6.
	const CColor tiles[] = {CColor(196, 0, 0, 255),    CColor(0, 117, 255, 255),   CColor(0, 255, 0, 255),
	                        CColor(255, 255, 0, 255),  CColor(255, 255, 255, 255), CColor(0, 0, 0, 255),
	                        CColor(127, 127, 127, 255)};
	const CRect strip(lower.left, lower.top, lower.left + 700, lower.top + 60);
	for (int i = 0; i < 7; ++i)
		drawTile(c, store, tiles[i], cell(strip, 7, 1, i, 0, 8));
	caption(c, "unit tiles (models 8 and 10), tinted by the colour code",
	        CRect(lower.left, lower.top + 60, lower.left + 700, lower.top + 76));

	QVPathContainer& wiring = store.mSVG_OXIOB4_WIRING;
	const CRect wcell(lower.left + 760, lower.top, lower.right - 10, lower.bottom - 18);
	const CRect frame = wiring.getBounds(c);
	const CRect d = fitBottom(frame, wcell);
	c->setFillColor(CColor(255, 255, 255, 255));
	c->drawRect(d, kDrawFilled);
	wiring.draw(c, d, kAlignBottom, kOwnColours, false, 0);
	outline(c, d, CColor(170, 170, 170, 255));
	caption(c, "wiring overlay, frame outlined",
	        CRect(wcell.left, lower.bottom - 18, wcell.right, lower.bottom));

	// Front and back large in their own colours, frames and place boxes outlined.
	const CRect own(area.left, area.bottom - kOwnRow, area.right, area.bottom);
	drawOwn(c, store.mSVG_OXIOB4_FRONT, kFrontPlaces, cell(own, 2, 1, 0, 0, 16));
	drawOwn(c, store.mSVG_OXIOB4_BACK, kBackPlaces, cell(own, 2, 1, 1, 0, 16));
}

const SheetSectionRegistrar kUnitsOxiob4Section(
    {"Units, four-jack I/O OXIOB4: routing composites, lamp boxes (green), buttons (blue)",
     460 + 180 + kOwnRow, drawUnits});

} // namespace
