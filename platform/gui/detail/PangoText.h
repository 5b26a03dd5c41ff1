// Text layout, measuring and drawing with pango on cairo. Every layout uses
// the same fixed cairo font options, never the machine's fontconfig ones,
// and absolute pixel sizes.
#pragma once

#include "platform/gui/CFontDesc.h"
#include "platform/gui/CPoint.h"

#include <string>

typedef struct _cairo cairo_t;

namespace VSTGUI {
class CGraphicsPath;
}

namespace VSTGUI::detail {

struct FontMetrics
{
	double ascent{0.};
	double descent{0.};
	double capHeight{0.};
};

FontMetrics fontMetrics (const CFontDesc& font);
// Logical width of a single-line layout.
double textWidth (const CFontDesc& font, const char* utf8);
// Draws the text with its baseline starting at the point, in cr's current
// user space and source; antialias false gives aliased glyphs.
void showText (cairo_t* cr, const CFontDesc& font, const char* utf8, const CPoint& baseline, bool antialias);
// Glyph outlines with the baseline starting at the point; false when empty.
bool textPath (const CFontDesc& font, const char* utf8, const CPoint& baseline, CGraphicsPath& out);
std::string resolvedFamily (const CFontDesc& font);
// Starts making the font map and contexts on a thread of its own, with the
// editor's fonts found and loaded (fontconfig's own start among them), so
// that the first text drawn finds them ready; that text waits for the
// thread where it has not finished (the GUI library's start).
void prepareText ();
// Releases the font map, contexts, layouts and caches the text functions
// made (the GUI library's end); the next text makes them again.
void endText ();

} // namespace VSTGUI::detail
