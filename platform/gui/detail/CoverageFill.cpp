#include "platform/gui/detail/CoverageFill.h"

#include "platform/gui/detail/CairoPath.h"
#include "platform/gui/detail/CoverageRaster.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace VSTGUI::detail {

namespace {

// Below this many rows the mask's own setup costs more than the per-row
// compositing it saves.
constexpr int kMinRows = 4;
// Above this many pixels of its box, a shape of few runs a row (a rectangle,
// an ellipse, a rounded rectangle) costs cairo less than the mask does,
// cleared, filled and composited over the whole box.
constexpr double kMaxRoundMaskPixels = 2048;
// Larger shapes are cairo's own fill: the mask's cells would take 16 MB.
constexpr double kMaxMaskPixels = 1 << 22;

// Only an image target whose pixels are the device grid, one to one.
bool maskable (cairo_surface_t* target)
{
	if (cairo_surface_get_type (target) != CAIRO_SURFACE_TYPE_IMAGE)
		return false;
	const cairo_format_t format = cairo_image_surface_get_format (target);
	if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24)
		return false;
	double x, y;
	cairo_surface_get_device_offset (target, &x, &y);
	if (x != 0. || y != 0.)
		return false;
	cairo_surface_get_device_scale (target, &x, &y);
	return x == 1. && y == 1.;
}

// An outline of rectangles, ellipses and arcs only: a run or two a row.
bool fewRunsARow (const CGraphicsPath& path)
{
	for (const CGraphicsPath::Element& e : path.getElements ())
		if (e.type == CGraphicsPath::Element::kLine || e.type == CGraphicsPath::Element::kBezierCurve)
			return false;
	return true;
}

// Cairo's own fill of the outline, moved by whole pixels onto the mask: the
// same coverage as on the surface.
bool fillEvenOdd (cairo_surface_t* mask, const cairo_matrix_t& m, double left, double top, cairo_t* cr,
                  const CGraphicsPath& path)
{
	cairo_t* mcr = cairo_create (mask);
	cairo_matrix_t shifted = m;
	shifted.x0 -= left;
	shifted.y0 -= top;
	cairo_set_matrix (mcr, &shifted);
	cairo_set_antialias (mcr, cairo_get_antialias (cr));
	cairo_set_tolerance (mcr, cairo_get_tolerance (cr));
	cairo_set_fill_rule (mcr, CAIRO_FILL_RULE_EVEN_ODD);
	appendPath (mcr, path);
	cairo_fill (mcr);
	const bool made = cairo_status (mcr) == CAIRO_STATUS_SUCCESS;
	cairo_destroy (mcr);
	return made;
}

// The exact area of each pixel inside cr's current path, flattened by cairo
// at its tolerance (cr's matrix is the identity: the points are device
// pixels).
bool fillNonZero (cairo_surface_t* mask, double left, double top, cairo_t* cr)
{
	cairo_path_t* flat = cairo_copy_path_flat (cr);
	const bool made = flat->status == CAIRO_STATUS_SUCCESS;
	if (made)
	{
		CoverageRaster raster;
		raster.begin (cairo_image_surface_get_width (mask), cairo_image_surface_get_height (mask), left, top);
		raster.addFlatPath (*flat);
		cairo_surface_flush (mask);
		raster.finish (cairo_image_surface_get_data (mask), cairo_image_surface_get_stride (mask));
		cairo_surface_mark_dirty (mask);
	}
	cairo_path_destroy (flat);
	return made;
}

} // namespace

bool fillThroughCoverage (cairo_t* cr, const CGraphicsPath& path, bool evenOdd, double r, double g, double b,
                          double a)
{
	if (!(a > 0. && a < 1.) || cairo_get_antialias (cr) == CAIRO_ANTIALIAS_NONE ||
	    !maskable (cairo_get_target (cr)))
		return false;
	cairo_matrix_t m;
	cairo_get_matrix (cr, &m);
	// With the identity matrix, extents are in device pixels.
	cairo_identity_matrix (cr);
	double x1, y1, x2, y2, cx1, cy1, cx2, cy2;
	cairo_path_extents (cr, &x1, &y1, &x2, &y2);
	cairo_clip_extents (cr, &cx1, &cy1, &cx2, &cy2);
	const double left = std::floor (std::max (x1, cx1));
	const double top = std::floor (std::max (y1, cy1));
	const double right = std::ceil (std::min (x2, cx2));
	const double bottom = std::ceil (std::min (y2, cy2));
	if (!(right > left && bottom > top))
		return true; // nothing of the shape is inside the clip
	// The route is chosen by the outline's own box, never by the clip's: a
	// partial repaint shows what the whole drawing shows. For the same
	// reason cairo's mask covers the whole outline, as its coverage of a row
	// depends on the edges its polygon keeps; the context's own coverage of
	// a pixel does not depend on the mask's box.
	const double ownLeft = std::floor (x1);
	const double ownTop = std::floor (y1);
	const double ownRight = std::ceil (x2);
	const double ownBottom = std::ceil (y2);
	const double ownPixels = (ownRight - ownLeft) * (ownBottom - ownTop);
	if (ownBottom - ownTop < kMinRows || ownPixels > kMaxMaskPixels ||
	    (ownPixels > kMaxRoundMaskPixels && fewRunsARow (path)))
	{
		cairo_set_matrix (cr, &m);
		return false;
	}
	const double maskLeft = evenOdd ? ownLeft : left;
	const double maskTop = evenOdd ? ownTop : top;
	const int width = static_cast<int> ((evenOdd ? ownRight : right) - maskLeft);
	const int height = static_cast<int> ((evenOdd ? ownBottom : bottom) - maskTop);
	cairo_surface_t* mask = cairo_image_surface_create (CAIRO_FORMAT_A8, width, height);
	const bool made = cairo_surface_status (mask) == CAIRO_STATUS_SUCCESS &&
	                  (evenOdd ? fillEvenOdd (mask, m, maskLeft, maskTop, cr, path)
	                           : fillNonZero (mask, maskLeft, maskTop, cr));
	if (made)
	{
		cairo_surface_flush (mask);
		cairo_set_source_rgba (cr, r, g, b, a);
		cairo_mask_surface (cr, mask, maskLeft, maskTop);
	}
	cairo_surface_destroy (mask);
	cairo_set_matrix (cr, &m);
	return made;
}

} // namespace VSTGUI::detail
