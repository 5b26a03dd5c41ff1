/*
 * Holds the list that the sections register into and the helpers they draw with. Registrars fill
 * the list during static initialisation, before the sheet's main sorts and draws it. Some helpers
 * only place or mark pictures; those for the routing view ask the app's own classes for lamp and
 * port positions, so the marks follow the app's measurements. Colours and line widths set on the
 * context are not restored.
 */
#include "tools/artsheet/SheetSection.h"

#include "app/pages/OX_DeviceRoutingView.h"
#include "app/views/OX_Device_Measurements.h"

#include <algorithm>
#include <string>

using namespace VSTGUI;

std::vector<SheetSection>& sheetSections()
{
	// Being local, the list is built at the first call, so a registrar in another source file can
	// add to it whatever the initialisation order.
	static std::vector<SheetSection> sections;
	return sections;
}

namespace sheet {

const CColor kOwnColours(255, 255, 255, 0);

CRect fitBottom(const CRect& frame, const CRect& cell)
{
	// The smaller ratio makes both sides fit: a 200 x 100 frame in a 100 x 100 cell gets 0.5 and
	// fills the lower 50 pixels. The frame's sides must not be zero.
	const double s = std::min(cell.getWidth() / frame.getWidth(), cell.getHeight() / frame.getHeight());
	const double w = frame.getWidth() * s, h = frame.getHeight() * s;
	const double l = cell.left + (cell.getWidth() - w) / 2;
	return CRect(l, cell.bottom - h, l + w, cell.bottom);
}

void outline(CDrawContext* c, const CRect& r, CColor colour)
{
	c->setFrameColor(colour);
	c->setLineWidth(1);
	c->drawRect(r, kDrawStroked);
}

void mark(CDrawContext* c, CPoint p)
{
	c->setFrameColor(CColor(230, 0, 0, 255));
	c->setLineWidth(1);
	c->drawLine(CPoint(p.x - 4, p.y), CPoint(p.x + 4, p.y));
	c->drawLine(CPoint(p.x, p.y - 4), CPoint(p.x, p.y + 4));
}

void caption(CDrawContext* c, const char* text, const CRect& r)
{
	c->setFontColor(CColor(60, 60, 60, 255));
	c->drawString(text, r, kCenterText);
}

CRect cell(const CRect& area, int cols, int rows, int col, int row, double gap)
{
	// Half the gap comes off each side, so neighbours stand a full gap apart: 300 pixels in 3
	// columns with gap 20 put column 1 at 110 to 190.
	const double w = area.getWidth() / cols, h = area.getHeight() / rows;
	return CRect(area.left + col * w + gap / 2, area.top + row * h + gap / 2,
	             area.left + (col + 1) * w - gap / 2, area.top + (row + 1) * h - gap / 2);
}

const CColor kUnitTints[4] = {CColor(196, 0, 0, 255), CColor(0, 117, 255, 255), CColor(255, 255, 255, 255),
                              CColor(0, 0, 0, 255)};

CColor darker(CColor c, double fraction)
{
	// The part taken away is cut to a whole number: 117 at 0.5 loses 58 and leaves 59. Alpha is
	// kept.
	auto ch = [fraction](uint8_t v) { return uint8_t(v - int(v * fraction)); };
	return CColor(ch(c.red), ch(c.green), ch(c.blue), c.alpha);
}

void drawLamps(CDrawContext* c, const CRect& view, int layoutClass, int model)
{
	OX_Device_Measurements measurements;
	measurements.layoutClass = layoutClass;
	measurements.model = model;
	// No lamp count is asked for; the first empty rect ends the loop.
	for (int i = 0;; ++i)
	{
		const CRect r = measurements.getLED(view, i);
		if (r.isEmpty())
			break;
		c->setFillColor(CColor(90, 255, 90, 150));
		c->drawRect(r, kDrawFilled);
		outline(c, r, CColor(0, 90, 0, 255));
	}
}

void drawButtons(CDrawContext* c, const CRect& view, int layoutClass, int model)
{
	OX_DeviceAnchors anchors[OX_DeviceRoutingView::kAnchorSlots];
	// The table must be filled before findAnchors searches it, once for the layout class and once
	// for the model.
	OX_DeviceRoutingView::defaultAnchors(anchors);
	const OX_DeviceRoutingView::PortPlaces places = OX_DeviceRoutingView::portPlaces(
	    view, layoutClass, model, anchors, OX_DeviceRoutingView::findAnchors(anchors, layoutClass),
	    OX_DeviceRoutingView::findAnchors(anchors, model));
	const CRect& pic = places.picture;
	for (int i = 0; i < places.count; ++i)
	{
		c->setFrameColor(CColor(0, 140, 255, 255));
		c->setLineWidth(1);
		c->drawLine(CPoint(places.x[i], pic.top), CPoint(places.x[i], pic.bottom));
		mark(c, CPoint(places.x[i], pic.bottom - 4));
	}
}

double drawTintedRows(CDrawContext* c, const CRect& area, std::initializer_list<TintRow> rows,
                      double rowHeight)
{
	constexpr int kColumns = 5;
	// After the first, the labels must keep the order of kUnitTints, as column col takes tint col
	// - 1.
	static const char* const kLabels[kColumns] = {"own colours", "red", "blue", "white", "black"};
	const int nRows = int(rows.size());
	// The height comes from the rows, not from area, so each row keeps rowHeight however tall area
	// is.
	const CRect grid(area.left, area.top, area.right, area.top + nRows * rowHeight);
	int r = 0;
	for (const TintRow& row : rows)
	{
		row.art.getBounds(c);
		for (int col = 0; col < kColumns; ++col)
		{
			CRect cl = cell(grid, kColumns, nRows, col, r, 16);
			const CRect label(cl.left, cl.bottom - 14, cl.right, cl.bottom);
			cl.bottom -= 16;
			CRect placed;
			const CColor colour = col == 0 ? kOwnColours : kUnitTints[col - 1];
			row.art.draw(c, cl, 3, colour, false, col == 0 ? 0 : 1, row.zoom, 0, CPoint(), 0, &placed);
			outline(c, placed, CColor(120, 160, 220, 255));
			const std::string text = std::string(row.name) + ", " + kLabels[col] +
			                         (row.zoom.getWidth() > 0 ? ", strokes zoomed" : "");
			caption(c, text.c_str(), label);
		}
		++r;
	}
	return grid.getHeight();
}

} // namespace sheet
