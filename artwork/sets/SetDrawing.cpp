/*
 * Places and draws the parts of a set; a false from any piece's draw passes straight back to the
 * caller.
 */
#include "artwork/sets/SetDrawing.h"

#include "toolkit/draw/QVDrawTools.h"

namespace setdraw {

namespace {

constexpr int kAlignCentred = 3;
constexpr int kAlignBottom = 10;

} // namespace

CRect scaled(const CRect& rect, double f) { return QVDrawTools::getSmallerRect(rect, f, f, kAlignCentred); }

bool drawPiece(QVPathContainer* piece, CDrawContext* context, const CRect& cell)
{
	if (!piece)
		return false;
	return piece->draw(context, cell, kAlignBottom, VSTGUI::CColor(255, 255, 255, 0), false, 0, CRect(), 0,
	                   VSTGUI::CPoint(0, 0), 0);
}

bool drawSwitch(QVPathContainer* body, QVPathContainer* button, CDrawContext* context, const CRect& cell,
                float state, double shift)
{
	// The body goes first so that the cap lies over it; if it fails, the cap is not tried.
	if (!drawPiece(body, context, cell))
		return false;
	CRect cap = scaled(cell, 0.4);
	// In a cell 100 high, state 0 lifts the centred cap by 53, and state 1 by 33.
	cap.offset(shift * cell.getWidth(), (0.2 * state - 0.53) * cell.getHeight());
	return drawPiece(button, context, cap);
}

bool drawBase(QVPathContainer* base, CDrawContext* context, CRect dest, int align, VSTGUI::CColor colour,
              bool stroke, int colourMode, CRect src, float rotation, VSTGUI::CPoint centre, float dim,
              CRect* drawn, CRect& frame)
{
	if (!base ||
	    !base->draw(context, dest, align, colour, stroke, colourMode, src, rotation, centre, dim, &frame))
		return false;
	// Reached only on success, so a failed draw leaves the caller's drawn rectangle untouched.
	if (drawn)
		*drawn = frame;
	return true;
}

} // namespace setdraw
