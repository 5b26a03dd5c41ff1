#pragma once
// The contact sheet is stacked sections, each drawing one family of pictures
// in the states its views show; every family registers its own section from
// its own source file. After the sections the sheet tiles every plain store
// member at two sizes.

#include "artwork/SVGPathView.h"
#include "platform/gui/CDrawContext.h"

#include <vector>

struct SheetSection
{
	const char* title;   // also the order of the sections on the sheet
	int height;          // pixels below the title
	void (*draw)(VSTGUI::CDrawContext* context, SVGPathView& store, const VSTGUI::CRect& area);
};

std::vector<SheetSection>& sheetSections();

struct SheetSectionRegistrar
{
	explicit SheetSectionRegistrar(const SheetSection& section) { sheetSections().push_back(section); }
};

namespace sheet {

extern const VSTGUI::CColor kOwnColours;
constexpr int kAlignBottom = 10;

// The largest rect of the frame's proportions in the cell, bottom edges
// aligned and centred across, as the views place their pictures.
VSTGUI::CRect fitBottom(const VSTGUI::CRect& frame, const VSTGUI::CRect& cell);
void outline(VSTGUI::CDrawContext* c, const VSTGUI::CRect& r, VSTGUI::CColor colour);
// A small red cross, for pivots and reference points.
void mark(VSTGUI::CDrawContext* c, VSTGUI::CPoint p);
// A caption under or over a cell.
void caption(VSTGUI::CDrawContext* c, const char* text, const VSTGUI::CRect& r);
// The cell of column col and row row when area is cut into cols x rows cells
// with a gap between them.
VSTGUI::CRect cell(const VSTGUI::CRect& area, int cols, int rows, int col, int row, double gap = 10);

} // namespace sheet
