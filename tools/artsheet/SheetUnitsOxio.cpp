// The three-jack I/O unit drawings in their own colours and tinted as the
// views tint them, the second-revision four-jack unit and the wiring
// overlay; then the routing page's composites of layout class 2 and of the
// second revision with the routing panel's lamp boxes (green) and the
// transformer page's button places (blue lines) laid over them.

#include "SheetSection.h"

#include <algorithm>
#include <iterator>
#include <string>

using namespace VSTGUI;
using namespace sheet;

namespace {

const CColor kTints[] = {CColor(196, 0, 0, 255), CColor(0, 117, 255, 255), CColor(255, 255, 255, 255),
                         CColor(0, 0, 0, 255)};
constexpr double kViewAspect = 3.27176;
constexpr int kColumns = 5, kRowHeight = 150, kLargeHeight = 240, kCompositeHeight = 300;

// The unit colour moved a tenth of the way toward opaque black, as the
// routing view draws the front of layout class 2.
CColor darker(CColor c)
{
	auto ch = [](uint8_t v) { return uint8_t(v + int((0 - v) * 0.1)); };
	return CColor(ch(c.red), ch(c.green), ch(c.blue), c.alpha);
}

struct Lamp
{
	double w, h, fx, fy;
};

// Lamp boxes as fractions of the whole routing view.
const Lamp kClass2Lamps[] = {{0.017, 0.02, 0.7445, 0.9}, {0.017, 0.02, 0.7595, 0.9},
                             {0.035, 0.02, 0.627, 0.9},  {0.035, 0.02, 0.876, 0.9}};
const Lamp kModel10Lamps[] = {{0.017, 0.02, 0.775, 0.85}, {0.017, 0.02, 0.79, 0.85},
                              {0.035, 0.02, 0.618, 0.85}, {0.035, 0.02, 0.88, 0.85}};
// Transformer buttons: fractions of the picture rectangle fitted into the
// left half (ports beyond 1 lie in the right half), and its proportions.
const double kClass2Buttons[] = {0.2345, 0.5056, 0.7752, 1.2686, 1.519};
const double kModel10Buttons[] = {0.2156, 0.4187, 0.6222, 0.8233, 1.235, 1.5524};

void drawLamps(CDrawContext* c, const CRect& view, const Lamp* lamps, size_t n)
{
	for (size_t i = 0; i < n; ++i)
	{
		const Lamp& l = lamps[i];
		const CPoint centre(view.left + l.fx * view.getWidth(), view.top + l.fy * view.getHeight());
		const double w = l.w * view.getWidth(), h = l.h * view.getHeight();
		const CRect r(centre.x - w / 2, centre.y - h / 2, centre.x + w / 2, centre.y + h / 2);
		c->setFillColor(CColor(90, 255, 90, 150));
		c->drawRect(r, kDrawFilled);
		outline(c, r, CColor(0, 90, 0, 255));
	}
}

void drawButtons(CDrawContext* c, const CRect& view, const double* fractions, size_t n, double aspect)
{
	const CRect half(view.left, view.top, view.left + view.getWidth() / 2, view.bottom);
	const double w = std::min(half.getWidth(), half.getHeight() * aspect);
	const CRect pic(half.right - w, half.bottom - w / aspect, half.right, half.bottom);
	c->setFrameColor(CColor(0, 80, 255, 255));
	for (size_t i = 0; i < n; ++i)
	{
		const double x = pic.left + fractions[i] * pic.getWidth();
		c->drawLine(CPoint(x, pic.top), CPoint(x, pic.bottom));
	}
}

void drawComposite(CDrawContext* c, SVGPathView& s, bool model10, CColor unit, const CRect& view)
{
	const double w = view.getWidth();
	if (model10)
	{
		s.mSVG_OXIOB4R2.draw(c, view, kAlignBottom, kOwnColours, false, 0);
		drawLamps(c, view, kModel10Lamps, std::size(kModel10Lamps));
		drawButtons(c, view, kModel10Buttons, std::size(kModel10Buttons), 138.0 / 36.0);
	}
	else
	{
		s.mSVG_OXIO.draw(c, CRect(view.left, view.top, view.left + 0.5 * w, view.bottom), kAlignBottom, darker(unit),
		                 false, 1);
		s.mSVG_OXIO_BACK.draw(c, CRect(view.left + 0.5 * w, view.top, view.right, view.bottom), kAlignBottom, unit,
		                      false, 1);
		drawLamps(c, view, kClass2Lamps, std::size(kClass2Lamps));
		drawButtons(c, view, kClass2Buttons, std::size(kClass2Buttons), 138.0 / 45.0);
	}
	outline(c, view, CColor(170, 170, 170, 255));
	c->setFrameColor(CColor(170, 170, 170, 255));
	c->drawLine(CPoint(view.left + 0.5 * w, view.top), CPoint(view.left + 0.5 * w, view.bottom));
}

void drawUnits(CDrawContext* c, SVGPathView& s, const CRect& area)
{
	struct Row
	{
		const char* name;
		QVPathContainer& art;
	};
	const Row rows[] = {{"SVG_OXIO", s.mSVG_OXIO},
	                    {"SVG_OXIO_BACK", s.mSVG_OXIO_BACK},
	                    {"SVG_OXIO_WIRING", s.mSVG_OXIO_WIRING},
	                    {"SVG_OXIOB4R2", s.mSVG_OXIOB4R2}};
	const int nRows = int(std::size(rows));
	const CRect grid(area.left, area.top, area.right, area.top + nRows * kRowHeight);
	for (int r = 0; r < nRows; ++r)
	{
		rows[r].art.getBounds(c);
		for (int col = 0; col < kColumns; ++col)
		{
			CRect cl = cell(grid, kColumns, nRows, col, r, 16);
			const CRect label(cl.left, cl.bottom - 14, cl.right, cl.bottom);
			cl.bottom -= 16;
			CRect placed;
			if (col == 0)
				rows[r].art.draw(c, cl, 3, kOwnColours, false, 0, CRect(), 0, CPoint(), 0, &placed);
			else
				rows[r].art.draw(c, cl, 3, kTints[col - 1], false, 1, CRect(), 0, CPoint(), 0, &placed);
			outline(c, placed, CColor(120, 160, 220, 255));
			static const char* const kLabels[] = {"own colours", "red", "blue", "white", "black"};
			const std::string text = std::string(rows[r].name) + ", " + kLabels[col];
			caption(c, text.c_str(), label);
		}
	}
	// Front and back large in their own colours, for the details.
	const CRect large(area.left, grid.bottom, area.right, grid.bottom + kLargeHeight);
	for (int i = 0; i < 2; ++i)
	{
		CRect placed;
		(i ? rows[1] : rows[0]).art.draw(c, cell(large, 2, 1, i, 0, 16), 3, kOwnColours, false, 0, CRect(), 0,
		                                  CPoint(), 0, &placed);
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
		drawComposite(c, s, i == 2, kTints[i == 1 ? 1 : 0], view);
		const char* text = i < 2 ? "routing view, layout class 2: lamps green, transformer buttons blue"
		                         : "routing view, model 10 (own colours): lamps green, transformer buttons blue";
		caption(c, text, CRect(view.left, view.bottom + 2, view.right, view.bottom + 16));
	}
}

const SheetSectionRegistrar kUnitsOxioSection({"Units, I/O three-jack and second-revision four-jack: own colours, "
                                               "tinted; routing composites with lamps and buttons",
                                               4 * kRowHeight + kLargeHeight + 10 + 2 * kCompositeHeight, drawUnits});

} // namespace
