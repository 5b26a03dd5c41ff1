#include "SheetSection.h"

#include <algorithm>

using namespace VSTGUI;

std::vector<SheetSection>& sheetSections()
{
	static std::vector<SheetSection> sections;
	return sections;
}

namespace sheet {

const CColor kOwnColours(255, 255, 255, 0);

CRect fitBottom(const CRect& frame, const CRect& cell)
{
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
	const double w = area.getWidth() / cols, h = area.getHeight() / rows;
	return CRect(area.left + col * w + gap / 2, area.top + row * h + gap / 2, area.left + (col + 1) * w - gap / 2,
	             area.top + (row + 1) * h - gap / 2);
}

} // namespace sheet
