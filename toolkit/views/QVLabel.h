#pragma once
// One line of text drawn as a filled glyph outline with a soft shadow halo
// (or a white outline), vertically centred in a rectangle.

#include "platform/gui/CColor.h"
#include "platform/gui/CFontDesc.h"
#include "platform/gui/CRect.h"

namespace VSTGUI {
class CDrawContext;
class CView;
} // namespace VSTGUI

class QVLabel
{
public:
	VSTGUI::CView* labelOwner = nullptr;

	// align 1 centres, anything else starts at the left edge + 1 (the plain
	// string takes it as VSTGUI's alignment). halo: 0 automatic, 1 dark,
	// 2 light, 3 white outline. Returns the outline width + 2, or 0 for a
	// plain string or nothing drawn (empty text, no owner, or a character
	// outside printable ASCII).
	float drawLabel(VSTGUI::CDrawContext* context, VSTGUI::CRect rect, const char* text,
	                VSTGUI::CFontDesc* font, VSTGUI::CColor colour, int align, int halo, bool extra,
	                bool plainText);
};
