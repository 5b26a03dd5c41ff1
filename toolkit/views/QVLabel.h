#pragma once
// One line of text drawn as a filled glyph outline with a soft shadow halo
// (or a white outline), vertically centred in a rectangle.

#include "platform/gui/CBitmap.h"
#include "platform/gui/CColor.h"
#include "platform/gui/CFontDesc.h"
#include "platform/gui/CRect.h"
#include "toolkit/views/ShownParts.h"

#include <string>

namespace VSTGUI {
class CDrawContext;
class CGraphicsPath;
class CView;
} // namespace VSTGUI

// The text drawn last is shown part 0 of the label's owner.
class QVLabel : public ShownParts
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

private:
	struct Drawn;
	static bool isTextDrawn(const Drawn& drawn, const char* text, VSTGUI::CFontDesc* font);
	void rememberText(const char* text, VSTGUI::CFontDesc* font, VSTGUI::CGraphicsPath* path);
	void drawPlain(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect, const char* text,
	               VSTGUI::CFontDesc* font, VSTGUI::CColor colour, int align);
	// Draws the outline and its halo into labelDrawn's bitmap; false when
	// there is no outline or no offscreen context.
	bool drawBitmap(VSTGUI::CDrawContext* context, VSTGUI::SharedPointer<VSTGUI::CGraphicsPath>& path,
	                const char* text, VSTGUI::CFontDesc* font, VSTGUI::CColor colour, int halo,
	                const VSTGUI::CPoint& placeSize, double margin);
	static void drawOutline(VSTGUI::CDrawContext* context, VSTGUI::CGraphicsPath* path,
	                        const VSTGUI::CRect& bounds, const VSTGUI::CRect& place, double fontSize,
	                        VSTGUI::CColor colour, int halo);

	// The outline of the last text and its drawing (halo and fill) as a
	// bitmap: turning text into an outline and stroking its halo cost far
	// more than drawing the bitmap, and a label seldom changes; when it
	// does, it is often back and forth between two texts (a caption of the
	// jack page as the page shows one pedal or another), so the text before
	// is kept too.
	struct Drawn
	{
		std::string text;
		std::string fontName;
		double fontSize = 0;
		int32_t fontStyle = 0;
		VSTGUI::CRect bounds;
		VSTGUI::CColor colour;
		int halo = -1;
		VSTGUI::CPoint placeSize;
		VSTGUI::SharedPointer<VSTGUI::CBitmap> bitmap;
	};
	Drawn labelDrawn;
	Drawn labelBefore;
};
