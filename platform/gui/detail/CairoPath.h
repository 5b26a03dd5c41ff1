// Replaying CGraphicsPath elements into cairo and reading cairo paths back.
#pragma once

#include "platform/gui/CGraphicsPath.h"

typedef struct _cairo cairo_t;
typedef struct cairo_path cairo_path_t;

namespace VSTGUI::detail {

// Appends the path in the current user space of cr.
void appendPath (cairo_t* cr, const CGraphicsPath& path);
// The same geometry with arcs, ellipses and rects as lines and cubic curves.
void flattenToCurves (const CGraphicsPath& path, CGraphicsPath& out);
bool pathContains (const CGraphicsPath& path, const CPoint& p, bool evenOdd, const CGraphicsTransform* t);
// Copies moves, lines, curves and closes of a cairo path.
void appendCairoPath (const cairo_path_t* source, CGraphicsPath& out);
// A 1x1 scratch context for measuring (GUI thread only), made again after
// endScratchContext (the GUI library's end) released it.
cairo_t* scratchContext ();
void endScratchContext ();

} // namespace VSTGUI::detail
