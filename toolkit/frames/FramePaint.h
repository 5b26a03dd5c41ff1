#pragma once
// The vertical colour ramps of the frames, header and glass sheets: a
// rounded rect filled with overlapping two-colour linear fills from the
// top of a span to its bottom.

#include "platform/gui/CColor.h"
#include "platform/gui/CDrawContext.h"
#include "platform/gui/CRect.h"

#include <initializer_list>
#include <optional>

namespace framepaint {

struct RampPart
{
	double from;
	VSTGUI::CColor fromColour;
	double to;
	VSTGUI::CColor toColour;
};

// Fills the rounded rect once per part, each a linear fill from the top of
// span to its bottom.
void fillRamp(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect, double radius,
              const VSTGUI::CRect& span, std::initializer_list<RampPart> parts);

struct BezelStops
{
	double upper;
	double lower;
};

// The bezel's inner stops for a view height and its top and bottom pads in
// pixels: 0.85 x top / height and (height - 2 x bottom) / height, each kept
// in 0..1 and the lower never above the upper. None for a height of 0 or
// less (nothing is drawn).
std::optional<BezelStops> bezelStops(double height, double topPad, double bottomPad);

// The dark bezel ramp over rect, spanning view from top to bottom.
void fillBezel(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect, double radius,
               const VSTGUI::CRect& view, const BezelStops& stops);

} // namespace framepaint
