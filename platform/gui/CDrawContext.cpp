/*
 * Draws lines, shapes, bitmaps, text and gradients on a cairo surface. A drawing call checks its
 * input, then works between beginPrimitive(), which saves the cairo state and installs clip and
 * transform, and endPrimitive(), which restores it, so that its settings don't leak into the next
 * call. Colours, font, line style, alpha and clip wait in currentState until a primitive applies
 * them. Transforms sit on their own stack, whose first entry maps units to pixels and is never
 * popped. Input that can't be drawn makes a call do nothing. The offscreen context runs the same
 * code on a bitmap it owns.
 */
#include "platform/gui/CDrawContext.h"

#include "platform/gui/CBitmap.h"
#include "platform/gui/CGradient.h"
#include "platform/gui/CGraphicsPath.h"
#include "platform/gui/detail/ArcGeometry.h"
#include "platform/gui/detail/CairoPath.h"
#include "platform/gui/detail/CoverageFill.h"
#include "platform/gui/detail/PangoText.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace VSTGUI {

using detail::isFinite;

namespace {

// Cairo refuses a matrix it can't invert and keeps that error on the context, which would stop
// later drawing as well. A scale of 0 on one axis gives determinant 0 and is caught here. A
// non-finite factor makes the determinant non-finite, so the four need no test of their own.
bool usable (const CGraphicsTransform& t)
{
	const double det = t.m11 * t.m22 - t.m12 * t.m21;
	return std::isfinite (det) && det != 0. && std::isfinite (t.dx) && std::isfinite (t.dy);
}

cairo_matrix_t toCairo (const CGraphicsTransform& t)
{
	cairo_matrix_t m;
	// Cairo takes the matrix column by column, so m21 comes before m12; in the other order a
	// rotation would turn the wrong way.
	cairo_matrix_init (&m, t.m11, t.m21, t.m12, t.m22, t.dx, t.dy);
	return m;
}

// Normalised copy; false for non-finite or empty rects.
bool drawableRect (const CRect& in, CRect& out)
{
	out = in;
	out.normalize ();
	return isFinite (out) && out.getWidth () > 0. && out.getHeight () > 0.;
}

} // namespace

// Holds its own reference to the surface. The base transform has to be on the stack before
// resetClipRect(), which reads the first entry. A scale that is not finite and positive becomes 1.
CDrawContext::CDrawContext (cairo_surface_t* s, const CRect& surfaceRect, double scale)
    : surface (cairo_surface_reference (s)), cr (cairo_create (s)), surfaceRect (surfaceRect),
      scaleFactor (std::isfinite (scale) && scale > 0. ? scale : 1.)
{
	CGraphicsTransform base;
	base.translate (-surfaceRect.left, -surfaceRect.top).scale (scaleFactor, scaleFactor);
	transformStack.push_back (base);
	currentState.font = kSystemFont;
	resetClipRect ();
}

CDrawContext::~CDrawContext ()
{
	cairo_destroy (cr);
	cairo_surface_destroy (surface);
}

void CDrawContext::beginDraw () {}

// Completes pending drawing so that the surface's memory can be read directly afterwards.
void CDrawContext::endDraw () { cairo_surface_flush (surface); }

// --- state -----------------------------------------------------------------

void CDrawContext::setLineStyle (const CLineStyle& style) { currentState.lineStyle = style; }

void CDrawContext::setLineWidth (CCoord width)
{
	if (std::isfinite (width) && width >= 0.)
		currentState.frameWidth = width;
}

void CDrawContext::setClipRect (const CRect& clip)
{
	if (!isFinite (clip))
		return;
	CRect c (clip);
	c.normalize ();
	// The clip is stored in device pixels, so a transform pushed later doesn't move it.
	// getClipRect() goes back through the inverse of the transform current at that time, and may
	// therefore answer other numbers than were set.
	getCurrentTransform ().transform (c);
	currentState.clipRect = c;
}

CRect& CDrawContext::getClipRect (CRect& clip) const
{
	clip = currentState.clipRect;
	getCurrentTransform ().inverse ().transform (clip);
	clip.normalize ();
	return clip;
}

void CDrawContext::resetClipRect ()
{
	CRect c (surfaceRect);
	c.normalize ();
	// Uses the base transform, not the current one, so the clip covers the whole surface whatever
	// has been pushed. A 100 x 50 surface rect at the origin with scale 2 gives a clip of 200 x
	// 100 pixels.
	transformStack.front ().transform (c);
	currentState.clipRect = c;
}

void CDrawContext::setGlobalAlpha (float newAlpha)
{
	if (std::isfinite (newAlpha))
		currentState.globalAlpha = std::clamp (newAlpha, 0.f, 1.f);
}

// Saves the clip along with colours, font and line style, but not the transform stack, which needs
// its own pushTransform() and popTransform() pairs.
void CDrawContext::saveGlobalState () { globalStatesStack.push (currentState); }

void CDrawContext::restoreGlobalState ()
{
	if (globalStatesStack.empty ())
		return;
	currentState = globalStatesStack.top ();
	globalStatesStack.pop ();
}

void CDrawContext::pushTransform (const CGraphicsTransform& transformation)
{
	transformStack.push_back (getCurrentTransform () * transformation);
}

void CDrawContext::popTransform ()
{
	// The base entry stays, since getting the current transform and resetting the clip both rely
	// on it.
	if (transformStack.size () > 1)
		transformStack.pop_back ();
}

// --- primitive plumbing ----------------------------------------------------

bool CDrawContext::beginPrimitive (const CGraphicsTransform* extra)
{
	// Every refusal comes before cairo_save(), so a caller that gets false must not call
	// endPrimitive(), and one that gets true must. That is why callers test this last in their
	// conditions. A cairo error persists on its context, so it is checked first.
	if (cairo_status (cr) != CAIRO_STATUS_SUCCESS)
		return false;
	const CRect& clip = currentState.clipRect;
	if (clip.isEmpty () || !isFinite (clip))
		return false;
	CGraphicsTransform t = getCurrentTransform ();
	if (extra)
		t = t * *extra;
	if (!usable (t))
		return false;
	cairo_save (cr);
	cairo_new_path (cr);
	// The clip is already in pixels, so it is applied under the identity matrix, before the
	// drawing transform is set.
	cairo_identity_matrix (cr);
	// A pixel-aligned clip keeps cairo on its fast rectangular path.
	cairo_set_antialias (cr, CAIRO_ANTIALIAS_NONE);
	cairo_rectangle (cr, clip.left, clip.top, clip.getWidth (), clip.getHeight ());
	cairo_clip (cr);
	const cairo_matrix_t m = toCairo (t);
	cairo_set_matrix (cr, &m);
	cairo_set_antialias (cr,
	                     currentState.drawMode.antiAliasing () ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
	return true;
}

void CDrawContext::endPrimitive ()
{
	// The path is not part of what cairo saves and restores, so it has to be dropped explicitly or
	// the next primitive would inherit it.
	cairo_new_path (cr);
	cairo_restore (cr);
}

void CDrawContext::applySource (const CColor& c)
{
	// The colour's own alpha and the global one multiply: 128 at a global alpha of 0.5 gives about
	// 0.25.
	cairo_set_source_rgba (cr, c.red / 255., c.green / 255., c.blue / 255.,
	                       c.alpha / 255. * currentState.globalAlpha);
}

void CDrawContext::applyStroke ()
{
	const CLineStyle& style = currentState.lineStyle;
	const double width = currentState.frameWidth;
	cairo_set_line_width (cr, width);
	cairo_line_cap_t cap = CAIRO_LINE_CAP_BUTT;
	if (style.getLineCap () == CLineStyle::kLineCapRound)
		cap = CAIRO_LINE_CAP_ROUND;
	else if (style.getLineCap () == CLineStyle::kLineCapSquare)
		cap = CAIRO_LINE_CAP_SQUARE;
	cairo_set_line_cap (cr, cap);
	cairo_line_join_t join = CAIRO_LINE_JOIN_MITER;
	if (style.getLineJoin () == CLineStyle::kLineJoinRound)
		join = CAIRO_LINE_JOIN_ROUND;
	else if (style.getLineJoin () == CLineStyle::kLineJoinBevel)
		join = CAIRO_LINE_JOIN_BEVEL;
	cairo_set_line_join (cr, join);
	std::vector<double> dashes;
	bool positive = false;
	for (auto d : style.getDashLengths ())
	{
		// One negative or non-finite length abandons the whole pattern and the line is drawn
		// solid.
		if (!std::isfinite (d) || d < 0.)
		{
			dashes.clear ();
			break;
		}
		positive = positive || d > 0.;
		// Dash lengths are multiples of the line width: 3 and 1 at width 2 become 6 units on and 2
		// off. The phase scales the same way.
		dashes.push_back (d * width);
	}
	// A pattern of zeros alone counts as none; an empty list turns dashing off in cairo.
	if (!positive)
		dashes.clear ();
	const double phase = std::isfinite (style.getDashPhase ()) ? style.getDashPhase () * width : 0.;
	cairo_set_dash (cr, dashes.data (), static_cast<int> (dashes.size ()), phase);
}

void CDrawContext::appendPath (const CGraphicsPath& path) { detail::appendPath (cr, path); }

void CDrawContext::applyFrame ()
{
	applySource (currentState.frameColor);
	applyStroke ();
}

void CDrawContext::fillAndStroke (CDrawStyle style)
{
	if (style == kDrawFilled || style == kDrawFilledAndStroked)
	{
		applySource (currentState.fillColor);
		// The path is kept for the stroke that may follow. Filling goes first so that the inner
		// half of the frame lies over the fill.
		cairo_fill_preserve (cr);
	}
	if (style == kDrawStroked || style == kDrawFilledAndStroked)
	{
		applyFrame ();
		cairo_stroke_preserve (cr);
	}
}

bool CDrawContext::beginPolyline (const PointList& points)
{
	// Points are checked before the primitive opens, so no early return leaves a saved state
	// behind. On true the path is laid out and the caller finishes with endPrimitive().
	if (points.size () < 2 ||
	    !std::all_of (points.begin (), points.end (), [] (const CPoint& p) { return isFinite (p); }))
		return false;
	if (!beginPrimitive ())
		return false;
	cairo_move_to (cr, points[0].x, points[0].y);
	for (size_t i = 1; i < points.size (); ++i)
		cairo_line_to (cr, points[i].x, points[i].y);
	return true;
}

// --- lines and shapes --------------------------------------------------------

void CDrawContext::moveTo (const CPoint& point) { currentState.penLoc = point; }

void CDrawContext::lineTo (const CPoint& point)
{
	drawLine (currentState.penLoc, point);
	// The pen moves even if no line was drawn, for example under an empty clip.
	currentState.penLoc = point;
}

void CDrawContext::drawLine (const LinePair& line) { drawPolyline ({line.first, line.second}); }

void CDrawContext::drawLines (const LineList& lines)
{
	for (const auto& l : lines)
		drawLine (l);
}

void CDrawContext::drawPolyline (const PointList& points)
{
	if (!beginPolyline (points))
		return;
	applyFrame ();
	cairo_stroke (cr);
	endPrimitive ();
}

void CDrawContext::drawPolygon (const PointList& points, const CDrawStyle drawStyle)
{
	if (!beginPolyline (points))
		return;
	cairo_close_path (cr);
	fillAndStroke (drawStyle);
	endPrimitive ();
}

void CDrawContext::drawRect (const CRect& rect, const CDrawStyle drawStyle)
{
	CRect r;
	if (!drawableRect (rect, r) || !beginPrimitive ())
		return;
	cairo_rectangle (cr, r.left, r.top, r.getWidth (), r.getHeight ());
	fillAndStroke (drawStyle);
	endPrimitive ();
}

void CDrawContext::drawArc (const CRect& rect, const float startAngle1, const float endAngle2,
                            const CDrawStyle drawStyle)
{
	CRect r;
	if (!drawableRect (rect, r))
		return;
	CGraphicsPath path;
	path.addArc (r, startAngle1, endAngle2, true);
	// The path is built first, so an arc that yields nothing never opens a primitive.
	if (path.isEmpty () || !beginPrimitive ())
		return;
	detail::appendPath (cr, path);
	fillAndStroke (drawStyle);
	endPrimitive ();
}

void CDrawContext::drawEllipse (const CRect& rect, const CDrawStyle drawStyle)
{
	CRect r;
	if (!drawableRect (rect, r))
		return;
	CGraphicsPath path;
	path.addEllipse (r);
	if (!beginPrimitive ())
		return;
	detail::appendPath (cr, path);
	fillAndStroke (drawStyle);
	endPrimitive ();
}

void CDrawContext::drawPoint (const CPoint& point, const CColor& color)
{
	if (!isFinite (point) || !beginPrimitive ())
		return;
	// One unit square, not one pixel: at scale 2 with no further transform it covers 2 x 2 pixels.
	// The given colour replaces the fill colour for this call only, while the global alpha still
	// applies.
	cairo_rectangle (cr, point.x, point.y, 1., 1.);
	applySource (color);
	cairo_fill (cr);
	endPrimitive ();
}

void CDrawContext::clearRect (const CRect& rect)
{
	CRect r;
	if (!drawableRect (rect, r) || !beginPrimitive ())
		return;
	// Erases to full transparency regardless of colour and alpha. The operator goes back to normal
	// with the restore in endPrimitive().
	cairo_set_operator (cr, CAIRO_OPERATOR_CLEAR);
	cairo_rectangle (cr, r.left, r.top, r.getWidth (), r.getHeight ());
	cairo_fill (cr);
	endPrimitive ();
}

void CDrawContext::drawBitmap (CBitmap* bitmap, const CRect& dest, const CPoint& offset, float alpha)
{
	CRect r;
	if (!bitmap || !bitmap->getSurface () || !isFinite (offset) || !std::isfinite (alpha) ||
	    !drawableRect (dest, r) || !beginPrimitive ())
		return;
	cairo_rectangle (cr, r.left, r.top, r.getWidth (), r.getHeight ());
	cairo_clip (cr);
	// Puts the source point at offset on the top-left corner of dest: with dest.left 100 and
	// offset.x 20 the image starts at 80, and the 20 units before 100 are clipped. The image is
	// never stretched to dest.
	cairo_translate (cr, r.left - offset.x, r.top - offset.y);
	const double s = 1. / bitmap->getScaleFactor ();
	// Shrinks pixels to units, so 200 pixels at scale factor 2 span 100 units. Shift and scale
	// must precede setting the source, because cairo ties a source to the matrix in force at that
	// moment.
	cairo_scale (cr, s, s);
	cairo_set_source_surface (cr, bitmap->getSurface (), 0., 0.);
	cairo_paint_with_alpha (cr, std::clamp (alpha, 0.f, 1.f) * currentState.globalAlpha);
	endPrimitive ();
}

void CDrawContext::drawBitmapAtPixel (CBitmap* bitmap, int x, int y)
{
	if (!bitmap || !bitmap->getSurface () || !beginPrimitive ())
		return;
	// From here x and y are device pixels, and both the current transform and the bitmap's scale
	// factor are ignored; the clip set by beginPrimitive() still holds.
	cairo_identity_matrix (cr);
	cairo_set_source_surface (cr, bitmap->getSurface (), x, y);
	cairo_rectangle (cr, x, y, cairo_image_surface_get_width (bitmap->getSurface ()),
	                 cairo_image_surface_get_height (bitmap->getSurface ()));
	if (currentState.globalAlpha == 1.f)
		cairo_fill (cr);
	else
	{
		// Filling takes no alpha argument, so a translucent image is painted through a clip of the
		// same rectangle.
		cairo_clip (cr);
		cairo_paint_with_alpha (cr, currentState.globalAlpha);
	}
	endPrimitive ();
}

// --- text ------------------------------------------------------------------

void CDrawContext::setFont (const CFontRef font, const CCoord& size, const int32_t& style)
{
	if (!font)
		return;
	// A size of 0 and a style of -1 mean the font's own.
	const bool otherSize = size != 0 && size != font->getSize ();
	const bool otherStyle = style != -1 && style != font->getStyle ();
	if (!otherSize && !otherStyle)
	{
		currentState.font = font;
		return;
	}
	// Changes go to a private copy, so other holders of the font don't see them.
	auto copy = makeOwned<CFontDesc> (*font);
	if (otherSize)
		copy->setSize (size);
	if (otherStyle)
		copy->setStyle (style);
	currentState.font = copy;
}

CCoord CDrawContext::getStringWidth (UTF8StringPtr string)
{
	if (!currentState.font)
		return 0.;
	return detail::textWidth (*currentState.font, string);
}

void CDrawContext::drawString (UTF8StringPtr string, const CRect& rect, const CHoriTxtAlign hAlign,
                               bool antialias)
{
	if (!string || !*string || !currentState.font || !isFinite (rect))
		return;
	const CFontDesc& font = *currentState.font;
	const double width = detail::textWidth (font, string);
	const double capHeight = detail::fontMetrics (font).capHeight;
	// Centres the capital letters, not the whole line, in the rect: with top 0, bottom 20 and cap
	// height 8 the baseline is 20 - (10 - 4) = 14, leaving 6 above and 6 below. Text wider than
	// the rect is not clipped; centred, it overhangs both sides equally.
	CPoint baseline (rect.left, rect.bottom - (rect.getHeight () / 2. - capHeight / 2.));
	if (hAlign == kCenterText)
		baseline.x = rect.left + (rect.getWidth () - width) / 2.;
	else if (hAlign == kRightText)
		baseline.x = rect.right - width;
	drawString (string, baseline, antialias);
}

void CDrawContext::drawString (UTF8StringPtr string, const CPoint& point, bool antialias)
{
	if (!string || !*string || !currentState.font || !isFinite (point) || !beginPrimitive ())
		return;
	applySource (currentState.fontColor);
	detail::showText (cr, *currentState.font, string, point, antialias);
	endPrimitive ();
}

// --- paths and gradients -----------------------------------------------------

CGraphicsPath* CDrawContext::createGraphicsPath () { return new CGraphicsPath; }

CGraphicsPath* CDrawContext::createRoundRectGraphicsPath (const CRect& size, CCoord radius)
{
	auto path = new CGraphicsPath;
	path->addRoundRect (size, radius);
	return path;
}

CGraphicsPath* CDrawContext::createTextPath (const CFontRef font, UTF8StringPtr text)
{
	if (!font)
		return nullptr;
	auto path = new CGraphicsPath;
	// Placing the baseline at the ascent puts the top of the line at y 0.
	if (!detail::textPath (*font, text, CPoint (0., detail::fontMetrics (*font).ascent), *path))
	{
		path->forget ();
		return nullptr;
	}
	return path;
}

void CDrawContext::drawGraphicsPath (CGraphicsPath* path, PathDrawMode mode,
                                     CGraphicsTransform* transformation)
{
	// The transformation joins the primitive's matrix here, so it also scales the line width of a
	// stroked path.
	if (!path || path->isEmpty () || !beginPrimitive (transformation))
		return;
	detail::appendPath (cr, *path);
	if (mode == kPathStroked)
	{
		applyFrame ();
		cairo_stroke (cr);
	}
	else
	{
		const CColor& c = currentState.fillColor;
		const bool evenOdd = mode == kPathFilledEvenOdd;
		// The cairo fill below runs only if this answers false, with the same rule and colour. A
		// mode other than stroked or even-odd fills by winding.
		if (!detail::fillThroughCoverage (cr, *path, evenOdd, c.red / 255., c.green / 255., c.blue / 255.,
		                                  c.alpha / 255. * currentState.globalAlpha))
		{
			cairo_set_fill_rule (cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
			applySource (c);
			cairo_fill (cr);
		}
	}
	endPrimitive ();
}

namespace {

cairo_pattern_t* withStops (cairo_pattern_t* pattern, const CGradient& gradient, float globalAlpha)
{
	for (const auto& [offset, c] : gradient.getColorStops ())
	{
		// Stops with a non-finite offset are skipped and the others are clamped, so -0.2 lands on
		// 0. The global alpha goes into the stops because the fill itself has no alpha.
		if (!std::isfinite (offset))
			continue;
		cairo_pattern_add_color_stop_rgba (pattern, std::clamp (offset, 0., 1.), c.red / 255., c.green / 255.,
		                                   c.blue / 255., c.alpha / 255. * globalAlpha);
	}
	cairo_pattern_set_extend (pattern, CAIRO_EXTEND_PAD);
	return pattern;
}

} // namespace

// Takes over the caller's pattern reference and releases it on every path, also when nothing is
// drawn. The path must be non-null, which the callers check.
void CDrawContext::fillGradient (CGraphicsPath* path, bool evenOdd, CGraphicsTransform* transformation,
                                 void* p)
{
	auto pattern = static_cast<cairo_pattern_t*> (p);
	if (cairo_pattern_status (pattern) == CAIRO_STATUS_SUCCESS && beginPrimitive ())
	{
		// The transformation moves the path only; the gradient stays in
		// context space.
		if (!transformation || usable (*transformation))
		{
			cairo_save (cr);
			if (transformation)
			{
				const cairo_matrix_t m = toCairo (*transformation);
				cairo_transform (cr, &m);
			}
			detail::appendPath (cr, *path);
			// The path survives this restore with its points already transformed, while the matrix
			// returns to the context's own before the pattern is set.
			cairo_restore (cr);
			cairo_set_fill_rule (cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
			cairo_set_source (cr, pattern);
			cairo_fill (cr);
		}
		endPrimitive ();
	}
	cairo_pattern_destroy (pattern);
}

void CDrawContext::fillLinearGradient (CGraphicsPath* path, const CGradient& gradient,
                                       const CPoint& startPoint, const CPoint& endPoint, bool evenOdd,
                                       CGraphicsTransform* transformation)
{
	// All checks come before the pattern is created, so it can't leak through an early return.
	if (!path || path->isEmpty () || !isFinite (startPoint) || !isFinite (endPoint) ||
	    gradient.getColorStops ().empty ())
		return;
	auto pattern = cairo_pattern_create_linear (startPoint.x, startPoint.y, endPoint.x, endPoint.y);
	fillGradient (path, evenOdd, transformation, withStops (pattern, gradient, currentState.globalAlpha));
}

void CDrawContext::fillRadialGradient (CGraphicsPath* path, const CGradient& gradient, const CPoint& center,
                                       CCoord radius, const CPoint& originOffset, bool evenOdd,
                                       CGraphicsTransform* transformation)
{
	if (!path || path->isEmpty () || !isFinite (center) || !isFinite (originOffset) ||
	    !std::isfinite (radius) || radius < 0. || gradient.getColorStops ().empty ())
		return;
	// The offset moves only the focus, where the first stop sits; the outer circle stays centred
	// on center.
	auto pattern = cairo_pattern_create_radial (center.x + originOffset.x, center.y + originOffset.y, 0.,
	                                            center.x, center.y, radius);
	fillGradient (path, evenOdd, transformation, withStops (pattern, gradient, currentState.globalAlpha));
}

void CDrawContext::fillRadialGradient (CGraphicsPath* path, const CGradient& gradient, const CPoint& center,
                                       const CPoint& radius, const CPoint& originOffset, bool evenOdd,
                                       CGraphicsTransform* transformation)
{
	if (!isFinite (radius))
		return;
	if (radius.x == radius.y)
	{
		fillRadialGradient (path, gradient, center, radius.x, originOffset, evenOdd, transformation);
		return;
	}
	// Both radii must be above zero here, as k divides by one and the matrix needs the other to be
	// invertible.
	if (!path || path->isEmpty () || !isFinite (center) || !isFinite (originOffset) || !(radius.x > 0.) ||
	    !(radius.y > 0.) || gradient.getColorStops ().empty ())
		return;
	// A circle of radius rx in a space whose y axis is squeezed by rx / ry
	// about the centre is the ellipse with half-axes rx and ry.
	const double k = radius.x / radius.y;
	auto pattern = cairo_pattern_create_radial (center.x + originOffset.x, center.y + originOffset.y * k, 0.,
	                                            center.x, center.y, radius.x);
	cairo_matrix_t m;
	// Maps context space to pattern space with the centre line fixed. For radii 100 and 50 and
	// centre y 40, k is 2, and the ellipse's lower edge at 90 maps to 2 * 90 - 40 = 140, which is
	// 100 from the centre. The focus offset is multiplied by k above for the same reason.
	cairo_matrix_init (&m, 1., 0., 0., k, 0., center.y * (1. - k));
	cairo_pattern_set_matrix (pattern, &m);
	fillGradient (path, evenOdd, transformation, withStops (pattern, gradient, currentState.globalAlpha));
}

// --- offscreen ---------------------------------------------------------------

SharedPointer<COffscreenContext> COffscreenContext::create (const CPoint& size, double scaleFactor)
{
	if (!isFinite (size) || size.x < 1. || size.y < 1.)
		return nullptr;
	auto bitmap = new CBitmap (size, scaleFactor);
	if (!bitmap->isValid ())
	{
		bitmap->forget ();
		return nullptr;
	}
	// The context takes over the bitmap's first reference and gives it up in its destructor.
	return owned (new COffscreenContext (bitmap));
}

COffscreenContext* COffscreenContext::create (CFrame*, CCoord width, CCoord height, double scaleFactor)
{
	auto context = create (CPoint (width, height), scaleFactor);
	if (!context)
		return nullptr;
	// The local pointer drops its reference on return, so one more is added for the caller, who
	// must call forget().
	context->remember ();
	return context.get ();
}

// The rect is in units and the bitmap's scale leads back to pixels: 200 pixels at factor 2 give a
// 100-unit rect drawn at scale 2.
COffscreenContext::COffscreenContext (CBitmap* bitmap)
    : CDrawContext (bitmap->getSurface (), CRect (0., 0., bitmap->getWidth (), bitmap->getHeight ()),
                    bitmap->getScaleFactor ()),
      bitmap (bitmap)
{}

// Runs before the base destructor, which still uses the surface; the base holds its own reference,
// so the order does no harm.
COffscreenContext::~COffscreenContext () { bitmap->forget (); }

void COffscreenContext::endDraw () { CDrawContext::endDraw (); }

CCoord COffscreenContext::getWidth () const { return bitmap->getWidth (); }

CCoord COffscreenContext::getHeight () const { return bitmap->getHeight (); }

} // namespace VSTGUI
