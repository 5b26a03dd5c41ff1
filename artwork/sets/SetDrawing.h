#pragma once
// What the three composed pedal sets share: their members and wiring, the
// base drawn with the caller's arguments, every other piece fitted into a
// cell of its own in its own colours, and the push switch of both
// footswitches.

#include "toolkit/vector/QVPathContainer.h"
#include "toolkit/vector/QVPathContainerSet.h"

#include <initializer_list>

namespace setdraw {

using VSTGUI::CDrawContext;
using VSTGUI::CRect;

// rect scaled by f across and down, centred in rect.
CRect scaled(const CRect& rect, double f);

// The piece fitted by its own frame into cell, bottom edges aligned and
// centred across, own colours, no rotation, no dimming: the caller's tint
// and dimming reach the base only. False while the piece cannot draw.
bool drawPiece(QVPathContainer* piece, CDrawContext* context, const CRect& cell);

// A push switch in its cell: the body fills the cell; the cap goes into the
// cell scaled by 0.4, moved across by shift of the cell's width (over the
// body's cap seat) and lowered by 0.2 of the cell's height per unit of
// state from its rest place 0.53 of the height up. States are not rounded:
// 0.5 draws the cap half-way down.
bool drawSwitch(QVPathContainer* body, QVPathContainer* button, CDrawContext* context, const CRect& cell,
                float state, double shift);

// The base with the caller's arguments; its frame goes to frame and, when
// asked, to drawn. False while the base is missing or cannot draw.
bool drawBase(QVPathContainer* base, CDrawContext* context, CRect dest, int align, VSTGUI::CColor colour,
              bool stroke, int colourMode, CRect src, float rotation, VSTGUI::CPoint centre, float dim,
              CRect* drawn, CRect& frame);

// Three cells in a row, centre first, then left and right spacing away:
// draw(cell, index) with index 0 left, 1 centre, 2 right. Stops at the
// first false.
template <class Draw>
bool drawRowOfThree(const CRect& middle, double spacing, Draw draw)
{
	const struct
	{
		int index;
		double dx;
	} order[] = {{1, 0}, {0, -spacing}, {2, spacing}};
	for (const auto& place : order)
	{
		CRect cell = middle;
		cell.offset(place.dx, 0);
		if (!draw(cell, place.index))
			return false;
	}
	return true;
}

} // namespace setdraw

// A set of a base and two pieces from the store, with one state per switch
// or pedal.
template <int Switches>
class PieceSet : public QVPathContainerSet
{
public:
	// Written by the drawing views just before a draw and reset to 0 after it.
	float switchState[Switches] = {};
	// Members of the store, handed over by it; not owned.
	QVPathContainer* base = nullptr;
	QVPathContainer* second = nullptr;
	QVPathContainer* third = nullptr;

	void wire(QVPathContainer& baseArt, QVPathContainer& secondArt, QVPathContainer& thirdArt)
	{
		for (QVPathContainer* part : {&baseArt, &secondArt, &thirdArt})
			addPart(part);
		base = &baseArt;
		second = &secondArt;
		third = &thirdArt;
	}

	// The base first; then the pieces over it, placed by its frame.
	bool drawSet(CDrawContext* context, CRect dest, int align, CColor colour, bool stroke, int colourMode,
	             CRect src, float rotation, CPoint centre, float dim, CRect* drawn) override
	{
		CRect frame;
		return setdraw::drawBase(base, context, dest, align, colour, stroke, colourMode, src, rotation,
		                         centre, dim, drawn, frame) &&
		       drawPieces(context, frame);
	}

protected:
	virtual bool drawPieces(CDrawContext* context, const CRect& frame) = 0;
};
