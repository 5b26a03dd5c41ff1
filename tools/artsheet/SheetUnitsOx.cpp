// The single-jack and quad-input unit drawings, the wiring overlays and the
// no-hub notice in their own colours and tinted as the views tint them;
// then the routing page's composites of layout classes 0 and 1 with the
// lamp boxes laid over them where the routing page puts its lamps.

#include "SheetSection.h"

#include <iterator>
#include <string>

using namespace VSTGUI;
using namespace sheet;

namespace {

const CColor kTints[] = {CColor(196, 0, 0, 255), CColor(0, 117, 255, 255), CColor(255, 255, 255, 255),
                         CColor(0, 0, 0, 255)};
constexpr int kColumns = 5, kRowHeight = 150, kCompositeHeight = 240;

// The unit colour moved a fifth of the way toward opaque black, as the
// routing view draws the left drawing.
CColor darker(CColor c)
{
	auto ch = [](uint8_t v) { return uint8_t(v + int((0 - v) * 0.2)); };
	return CColor(ch(c.red), ch(c.green), ch(c.blue), c.alpha);
}

struct Lamp
{
	double w, h, fx, fy;
};

void drawLamps(CDrawContext* c, const CRect& view, const Lamp (&lamps)[2])
{
	for (const Lamp& l : lamps)
	{
		const CPoint centre(view.left + l.fx * view.getWidth(), view.top + l.fy * view.getHeight());
		const double w = l.w * view.getWidth(), h = l.h * view.getHeight();
		const CRect r(centre.x - w / 2, centre.y - h / 2, centre.x + w / 2, centre.y + h / 2);
		c->setFillColor(CColor(90, 255, 90, 150));
		c->drawRect(r, kDrawFilled);
		outline(c, r, CColor(0, 90, 0, 255));
	}
}

// The routing view in view: its aspect is 3.27176, the picture area's 0.8 x 0.5.
void drawComposite(CDrawContext* c, SVGPathView& s, int layoutClass, CColor unit, const CRect& view)
{
	const double w = view.getWidth(), h = view.getHeight();
	if (layoutClass == 0)
	{
		const CRect back(view.left + 0.25 * w, view.top + 0.5 * h, view.left + 0.5 * w, view.bottom);
		const CRect front(view.left + 0.5 * w, view.top + 0.5 * h, view.left + 0.75 * w, view.bottom);
		s.mSVG_OX_BACK.draw(c, back, kAlignBottom, darker(unit), false, 1);
		s.mSVG_OX_FRONT.draw(c, front, kAlignBottom, unit, false, 1);
		drawLamps(c, view, {{0.03, 0.025, 0.608, 0.93}, {0.03, 0.025, 0.637, 0.93}});
	}
	else
	{
		CRect left(view.left, view.top, view.left + 0.5 * w, view.bottom);
		left.offset(0, -0.04 * h);
		s.mSVG_OXQ.draw(c, left, kAlignBottom, darker(unit), false, 1);
		s.mSVG_OXQ_FRONT.draw(c, CRect(view.left + 0.5 * w, view.top, view.right, view.bottom), kAlignBottom, unit,
		                      false, 1);
		drawLamps(c, view, {{0.025, 0.023, 0.735, 0.93}, {0.025, 0.023, 0.76, 0.93}});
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
		CRect zoom;  // the wiring strokes are too thin to see in the whole frame
	};
	const Row rows[] = {{"SVG_OX_BACK", s.mSVG_OX_BACK, {}},
	                    {"SVG_OX_FRONT", s.mSVG_OX_FRONT, {}},
	                    {"SVG_OX_WIRING", s.mSVG_OX_WIRING, {78, 228, 142, 284}},
	                    {"SVG_NOHUB", s.mSVG_NOHUB, {}},
	                    {"SVG_OXQ", s.mSVG_OXQ, {}},
	                    {"SVG_OXQ_FRONT", s.mSVG_OXQ_FRONT, {}},
	                    {"SVG_OXQ_WIRING", s.mSVG_OXQ_WIRING, {34, 230, 160, 282}}};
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
				rows[r].art.draw(c, cl, 3, kOwnColours, false, 0, rows[r].zoom, 0, CPoint(), 0, &placed);
			else
				rows[r].art.draw(c, cl, 3, kTints[col - 1], false, 1, rows[r].zoom, 0, CPoint(), 0, &placed);
			outline(c, placed, CColor(120, 160, 220, 255));
			static const char* const kLabels[] = {"own colours", "red", "blue", "white", "black"};
			const std::string text = std::string(rows[r].name) + ", " + kLabels[col] +
			                         (rows[r].zoom.getWidth() > 0 ? ", strokes zoomed" : "");
			caption(c, text.c_str(), label);
		}
	}
	// The routing composites: class 0 and class 1, each red and blue.
	const CRect comps(area.left, grid.bottom, area.right, grid.bottom + 2 * kCompositeHeight);
	for (int layoutClass = 0; layoutClass < 2; ++layoutClass)
		for (int col = 0; col < 2; ++col)
		{
			const CRect cl = cell(comps, 2, 2, col, layoutClass, 24);
			const double w = std::min(cl.getWidth(), (cl.getHeight() - 16) * 3.27176);
			const CRect view(cl.left, cl.top, cl.left + w, cl.top + w / 3.27176);
			drawComposite(c, s, layoutClass, kTints[col], view);
			const std::string text = "routing view, layout class " + std::to_string(layoutClass) + ", lamps in green";
			caption(c, text.c_str(), CRect(view.left, view.bottom + 2, view.right, view.bottom + 16));
		}
}

const SheetSectionRegistrar kUnitsOxSection({"Units, single-jack and quad-input: own colours, tinted red, blue, "
                                             "white, black; routing composites with lamps",
                                             7 * kRowHeight + 2 * kCompositeHeight, drawUnits});

} // namespace
