#pragma once
// The drawn lamp shared by the signal LED and the lamp buttons: a recessed
// rim of two arcs and a body of concentric discs that step from the rim
// colour toward the core colour.

#include "platform/gui/CColor.h"
#include "platform/gui/CDrawContext.h"
#include "platform/gui/CRect.h"

namespace lamppaint {

// The shadow arc over the top to the lower left and the highlight arc back
// over the bottom, in the context's current line width.
void strokeRim(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect);

// Strokes the ellipse of the rect in the colour.
void strokeEllipse(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect, const VSTGUI::CColor& colour);

// Disc i of n: the rect shrunk by `shrink` on every side once more, filled
// in from + ((to - from) / n) x i per channel (whole-number steps, opaque);
// then the last disc once more in the last colour (`to` when n <= 0).
// Returns the last disc's rect.
VSTGUI::CRect fillDiscs(VSTGUI::CDrawContext* context, VSTGUI::CRect rect, int n, const VSTGUI::CColor& from,
                        const VSTGUI::CColor& to, double shrink);

// Disc i's colour of fillDiscs.
VSTGUI::CColor discColour(const VSTGUI::CColor& from, const VSTGUI::CColor& to, int n, int i);

} // namespace lamppaint
