#pragma once
// The contact sheet is stacked sections, each drawing one family of pictures
// in the states its views show; every family registers its own section from
// its own source file. After the sections the sheet tiles every plain store
// member at two sizes.

#include "artwork/SVGPathView.h"
#include "platform/gui/CDrawContext.h"

#include <initializer_list>
#include <vector>

struct SheetSection
{
	const char* title; // also the order of the sections on the sheet
	int height;        // pixels below the title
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

// The unit colours the unit drawings are tinted toward: red, blue, white, black.
extern const VSTGUI::CColor kUnitTints[4];
// The colour moved the fraction of the way toward opaque black, as the
// routing view darkens one of its two drawings.
VSTGUI::CColor darker(VSTGUI::CColor c, double fraction);

// The routing panel's lamp boxes over the routing view drawn in view, where
// the panel asks OX_Device_Measurements for them.
void drawLamps(VSTGUI::CDrawContext* c, const VSTGUI::CRect& view, int layoutClass, int model);
// The transformer page's port button places over the routing view drawn in
// view: a line across the picture the anchors measure at each button's
// centre, marked at its foot.
void drawButtons(VSTGUI::CDrawContext* c, const VSTGUI::CRect& view, int layoutClass, int model);

// One drawing per row, in its own colours and then tinted toward each unit
// colour, captioned; zoom (when not empty) is the part of the drawing shown.
struct TintRow
{
	const char* name;
	QVPathContainer& art;
	VSTGUI::CRect zoom;
};
// Draws the rows into the top of area, rowHeight each; answers the height used.
double drawTintedRows(VSTGUI::CDrawContext* c, const VSTGUI::CRect& area, std::initializer_list<TintRow> rows,
                      double rowHeight);

} // namespace sheet
