/*
 * Turns path elements into cairo calls or into plain lines and curves, and cairo paths back into
 * elements. Replay and flattening take arcs and ellipses through the same parametric geometry, so
 * both agree on start, end and sweep. Hit tests replay the path into one shared 1x1 context, made
 * on first use, which has to be left with an empty path and no error because later calls reuse it.
 */
#include "platform/gui/detail/CairoPath.h"

#include "platform/gui/detail/ArcGeometry.h"

#include <cairo.h>

#include <cmath>
#include <memory>

namespace VSTGUI::detail {

namespace {

constexpr double kPi = 3.141592653589793;

// A unit circle under a shifted and scaled matrix becomes the ellipse. Cairo's save and restore do
// not cover the path, so the arc stays while the caller's matrix comes back.
void appendArc (cairo_t* cr, const ArcGeometry& a)
{
	// A zero radius would make the matrix singular and put cr into an error state, so the arc
	// becomes lines to its two ends.
	if (a.degenerate ())
	{
		cairo_line_to (cr, a.start ().x, a.start ().y);
		cairo_line_to (cr, a.end ().x, a.end ().y);
		return;
	}
	cairo_save (cr);
	cairo_translate (cr, a.center.x, a.center.y);
	cairo_scale (cr, a.rx, a.ry);
	if (a.clockwise)
		cairo_arc (cr, 0., 0., 1., a.t0, a.t1);
	else
		cairo_arc_negative (cr, 0., 0., 1., a.t0, a.t1);
	cairo_restore (cr);
}

ArcGeometry ellipseGeometry (const CRect& r) { return makeArcGeometry (r, 0., 360., true); }

// Cubic segments of at most a quarter turn.
void arcToCurves (const ArcGeometry& a, CGraphicsPath& out)
{
	const double sweep = a.t1 - a.t0;
	// A sweep of 270 degrees gives three segments. The small subtraction keeps rounding from
	// adding one to an exact multiple of a quarter turn, and a zero sweep still gives one, so the
	// division below holds.
	const int n = std::max (1, static_cast<int> (std::ceil (std::fabs (sweep) / (kPi / 2.) - 1e-9)));
	const double step = sweep / n;
	// Handle length on a unit circle, about 0.5523 for a quarter turn. A counter-clockwise arc has
	// a negative step, so k is negative and the handles point the other way.
	const double k = 4. / 3. * std::tan (step / 4.);
	for (int i = 0; i < n; ++i)
	{
		const double s = a.t0 + i * step, e = s + step;
		const CPoint p0 = a.pointAt (s), p3 = a.pointAt (e);
		const CPoint c1 (p0.x - k * a.rx * std::sin (s), p0.y + k * a.ry * std::cos (s));
		const CPoint c2 (p3.x + k * a.rx * std::sin (e), p3.y - k * a.ry * std::cos (e));
		out.addBezierCurve (c1, c2, p3);
	}
}

} // namespace

void appendPath (cairo_t* cr, const CGraphicsPath& path)
{
	using E = CGraphicsPath::Element;
	for (const auto& e : path.getElements ())
	{
		switch (e.type)
		{
		case E::kBeginSubpath:
			cairo_move_to (cr, e.point.x, e.point.y);
			break;
		case E::kLine:
			cairo_line_to (cr, e.point.x, e.point.y);
			break;
		case E::kBezierCurve:
			cairo_curve_to (cr, e.control1.x, e.control1.y, e.control2.x, e.control2.y, e.point.x, e.point.y);
			break;
		case E::kArc:
			appendArc (cr, makeArcGeometry (e.rect, e.startAngle, e.endAngle, e.clockwise));
			break;
		case E::kEllipse:
		{
			auto a = ellipseGeometry (e.rect);
			if (a.degenerate ())
				break;
			// Without a new subpath cairo would join the previous point to the ellipse with a
			// line.
			cairo_new_sub_path (cr);
			appendArc (cr, a);
			cairo_close_path (cr);
			break;
		}
		case E::kRect:
			cairo_rectangle (cr, e.rect.left, e.rect.top, e.rect.getWidth (), e.rect.getHeight ());
			break;
		case E::kCloseSubpath:
			cairo_close_path (cr);
			break;
		}
	}
}

void flattenToCurves (const CGraphicsPath& path, CGraphicsPath& out)
{
	using E = CGraphicsPath::Element;
	// Follows whether cairo would have a current point: an arc is joined to it by a line, or
	// starts a subpath when there is none. A close leaves it set, as cairo then stands at the
	// subpath's start.
	bool hasCurrent = false;
	for (const auto& e : path.getElements ())
	{
		switch (e.type)
		{
		case E::kBeginSubpath:
			out.beginSubpath (e.point);
			hasCurrent = true;
			break;
		case E::kLine:
			out.addLine (e.point);
			hasCurrent = true;
			break;
		case E::kBezierCurve:
			out.addBezierCurve (e.control1, e.control2, e.point);
			hasCurrent = true;
			break;
		case E::kArc:
		{
			auto a = makeArcGeometry (e.rect, e.startAngle, e.endAngle, e.clockwise);
			if (hasCurrent)
				out.addLine (a.start ());
			else
				out.beginSubpath (a.start ());
			hasCurrent = true;
			if (a.degenerate ())
				out.addLine (a.end ());
			else
				arcToCurves (a, out);
			break;
		}
		case E::kEllipse:
		{
			auto a = ellipseGeometry (e.rect);
			if (a.degenerate ())
				break;
			out.beginSubpath (a.start ());
			arcToCurves (a, out);
			out.closeSubpath ();
			hasCurrent = true;
			break;
		}
		case E::kRect:
			out.beginSubpath (e.rect.getTopLeft ());
			out.addLine (e.rect.getTopRight ());
			out.addLine (e.rect.getBottomRight ());
			out.addLine (e.rect.getBottomLeft ());
			out.closeSubpath ();
			hasCurrent = true;
			break;
		case E::kCloseSubpath:
			out.closeSubpath ();
			break;
		}
	}
}

namespace {

std::unique_ptr<cairo_t, decltype (&cairo_destroy)>& scratch ()
{
	static std::unique_ptr<cairo_t, decltype (&cairo_destroy)> cr (nullptr, &cairo_destroy);
	return cr;
}

} // namespace

cairo_t* scratchContext ()
{
	auto& cr = scratch ();
	if (!cr)
	{
		cairo_surface_t* s = cairo_image_surface_create (CAIRO_FORMAT_ARGB32, 1, 1);
		cr.reset (cairo_create (s));
		// The context holds its own reference, so the surface now lives as long as cr.
		cairo_surface_destroy (s);
	}
	return cr.get ();
}

void endScratchContext () { scratch ().reset (); }

// The path is built under t but p is tested under the identity, so p is in transformed
// coordinates: with a scale of 2, a rect from 0 to 10 contains (15, 15). Cairo's fill test ignores
// the surface's size, so one pixel is enough.
bool pathContains (const CGraphicsPath& path, const CPoint& p, bool evenOdd, const CGraphicsTransform* t)
{
	cairo_t* cr = scratchContext ();
	cairo_save (cr);
	cairo_new_path (cr);
	cairo_identity_matrix (cr);
	if (t)
	{
		// A matrix cairo cannot invert, such as a scale of (2, 0) with determinant 0, would leave
		// an error on the shared context that restore does not clear.
		const double det = t->m11 * t->m22 - t->m12 * t->m21;
		if (det == 0. || !std::isfinite (det) || !std::isfinite (t->dx) || !std::isfinite (t->dy))
		{
			cairo_restore (cr);
			return false;
		}
		cairo_matrix_t m{t->m11, t->m21, t->m12, t->m22, t->dx, t->dy};
		cairo_set_matrix (cr, &m);
	}
	appendPath (cr, path);
	cairo_identity_matrix (cr);
	cairo_set_fill_rule (cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
	const bool inside = cairo_in_fill (cr, p.x, p.y);
	cairo_new_path (cr);
	cairo_restore (cr);
	return inside;
}

void appendCairoPath (const cairo_path_t* source, CGraphicsPath& out)
{
	if (!source || source->status != CAIRO_STATUS_SUCCESS)
		return;
	// A header's length counts itself and its points: 2 for a move, 4 for a curve, 1 for a close.
	for (int i = 0; i < source->num_data; i += source->data[i].header.length)
	{
		const cairo_path_data_t* d = &source->data[i];
		switch (d->header.type)
		{
		case CAIRO_PATH_MOVE_TO:
			out.beginSubpath (CPoint (d[1].point.x, d[1].point.y));
			break;
		case CAIRO_PATH_LINE_TO:
			out.addLine (CPoint (d[1].point.x, d[1].point.y));
			break;
		case CAIRO_PATH_CURVE_TO:
			out.addBezierCurve (CPoint (d[1].point.x, d[1].point.y), CPoint (d[2].point.x, d[2].point.y),
			                    CPoint (d[3].point.x, d[3].point.y));
			break;
		case CAIRO_PATH_CLOSE_PATH:
			out.closeSubpath ();
			break;
		}
	}
}

} // namespace VSTGUI::detail
