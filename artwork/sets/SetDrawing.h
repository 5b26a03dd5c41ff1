#pragma once
// What the three composed pedal sets share in their drawSet: the base drawn
// with the caller's arguments, every other piece fitted into a cell of its
// own in its own colours, and the push switch of both footswitches.

#include "toolkit/vector/QVPathContainer.h"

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

} // namespace setdraw
