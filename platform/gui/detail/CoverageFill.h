// Translucent fills on image surfaces through a coverage mask.
#pragma once

#include "platform/gui/CGraphicsPath.h"

typedef struct _cairo cairo_t;

namespace VSTGUI::detail {

// Fills path with the source colour (premultiplied-free rgba, a below 1)
// on cr, whose clip, matrix and antialiasing are set and whose current path
// is path itself: cairo composites a translucent colour through pixman once
// for every run of every row, while the mask is composited once. Under the
// nonzero rule the mask holds each pixel's exact area inside the outline
// (CoverageRaster), which costs a fraction of cairo's scan conversion and
// differs from cairo's sampling of it by a few levels on the edges; under
// even-odd it is cairo's own coverage, the same pixels. False when it did
// not draw (not an image target, a shape of few rows, a large rectangle,
// ellipse or rounded rectangle, whose few runs a row cost cairo less, or a
// very large shape): then the caller fills the current path as usual.
bool fillThroughCoverage (cairo_t* cr, const CGraphicsPath& path, bool evenOdd, double r, double g, double b,
                          double a);

} // namespace VSTGUI::detail
