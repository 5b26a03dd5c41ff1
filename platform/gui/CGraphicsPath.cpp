/*
 * Records path elements and answers geometric questions by replaying them. The add methods append
 * to the element list and drop shapes given with non-finite input; nothing is measured until
 * getCurrentPosition, getBoundingBox or hitTest runs. getBoundingBox feeds the elements in order
 * to a PathBounds, which tracks the current point and gathers extreme points in a BoundsBuilder.
 * Order matters, because a line, curve, arc or close takes its meaning from the elements before
 * it.
 */
#include "platform/gui/CGraphicsPath.h"

#include "platform/gui/CGradient.h"
#include "platform/gui/detail/ArcGeometry.h"
#include "platform/gui/detail/CairoPath.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI {

using detail::isFinite;

namespace {

constexpr double kPi = 3.141592653589793;

// The any flag tells an empty box from one at the origin: the first point sets all four sides, so
// (0, 0) is not folded in by accident. Adding (5, 7) and then (2, 9) gives left 2, top 7, right 5,
// bottom 9.
struct BoundsBuilder
{
	bool any{false};
	CRect r;
	void add (const CPoint& p)
	{
		if (!any)
		{
			r = CRect (p.x, p.y, p.x, p.y);
			any = true;
			return;
		}
		r.left = std::min (r.left, p.x);
		r.right = std::max (r.right, p.x);
		r.top = std::min (r.top, p.y);
		r.bottom = std::max (r.bottom, p.y);
	}
};

// Parameters in (0, 1) where one coordinate of the cubic has a zero slope.
int cubicExtrema (double p0, double c1, double c2, double p3, double t[2])
{
	// The slope is 3(a·t² + b·t + c); the factor 3 is dropped because it does not move the zeros.
	// Coordinates 0, 1, 1, 0 give a = 0, b = -2, c = 1 and a single zero at t = 0.5.
	const double a = -p0 + 3. * c1 - 3. * c2 + p3;
	const double b = 2. * (p0 - 2. * c1 + c2);
	const double c = c1 - p0;
	int n = 0;
	auto take = [&] (double v) {
		if (v > 0. && v < 1.)
			t[n++] = v;
	};
	// With a near zero the slope is linear, and the quadratic formula below would divide by almost
	// nothing. If b vanishes too, the slope is constant and there is no extremum.
	if (std::fabs (a) < 1e-12)
	{
		if (std::fabs (b) > 1e-12)
			take (-c / b);
		return n;
	}
	const double disc = b * b - 4. * a * c;
	if (disc < 0.)
		return 0;
	const double sq = std::sqrt (disc);
	take ((-b + sq) / (2. * a));
	take ((-b - sq) / (2. * a));
	return n;
}

// Weights the four points by the Bernstein polynomials. At t = 0.5 the weights are 0.125, 0.375,
// 0.375 and 0.125, so coordinates 0, 1, 1, 0 peak at 0.75.
CPoint cubicAt (const CPoint& p0, const CPoint& c1, const CPoint& c2, const CPoint& p3, double t)
{
	const double u = 1. - t;
	const double a = u * u * u, b = 3. * u * u * t, c = 3. * u * t * t, d = t * t * t;
	return {a * p0.x + b * c1.x + c * c2.x + d * p3.x, a * p0.y + b * c1.y + c * c2.y + d * p3.y};
}

// The box of a path, walked element by element: the end points, and the
// extrema of curves and arcs between them.
struct PathBounds
{
	using Element = CGraphicsPath::Element;

	BoundsBuilder b;
	CPoint current, subpathStart;
	bool hasCurrent = false;
	// A move counts only once something is drawn from it.
	bool pendingMove = false;

	void drawFrom ()
	{
		if (pendingMove)
		{
			b.add (current);
			pendingMove = false;
		}
	}

	// A drawing element without a current point starts its subpath at p.
	void startAt (const CPoint& p)
	{
		if (hasCurrent)
			return;
		current = subpathStart = p;
		hasCurrent = true;
	}

	void beginSubpath (const CPoint& p)
	{
		current = subpathStart = p;
		hasCurrent = true;
		pendingMove = true;
	}

	void line (const CPoint& to)
	{
		startAt (to);
		drawFrom ();
		b.add (to);
		current = to;
	}

	void curve (const Element& e)
	{
		startAt (e.control1);
		drawFrom ();
		b.add (e.point);
		double tx[2], ty[2];
		// current must still be the point the curve starts from here; it moves to e.point only
		// after both loops have used it.
		int nx = cubicExtrema (current.x, e.control1.x, e.control2.x, e.point.x, tx);
		int ny = cubicExtrema (current.y, e.control1.y, e.control2.y, e.point.y, ty);
		for (int i = 0; i < nx; ++i)
			b.add (cubicAt (current, e.control1, e.control2, e.point, tx[i]));
		for (int i = 0; i < ny; ++i)
			b.add (cubicAt (current, e.control1, e.control2, e.point, ty[i]));
		current = e.point;
	}

	void arc (const Element& e)
	{
		auto a = detail::makeArcGeometry (e.rect, e.startAngle, e.endAngle, e.clockwise);
		const CPoint s = a.start ();
		// With a current point the arc is joined by a line, so a pending move now counts. Without
		// one the arc's own start opens the subpath, and a later close returns there.
		if (hasCurrent)
			drawFrom ();
		else
			subpathStart = s;
		b.add (s);
		b.add (a.end ());
		// Between its ends an arc can only reach a side of its box at a multiple of a quarter
		// turn. The ends are sorted because the arc may run either way. From 0.5 to 3.5, k starts
		// at 1, so 1.571 and 3.142 are added and 4.712 is past the end.
		const double lo = std::min (a.t0, a.t1), hi = std::max (a.t0, a.t1);
		for (double k = std::ceil (lo / (kPi / 2.)); k * (kPi / 2.) <= hi; k += 1.)
			b.add (a.pointAt (k * (kPi / 2.)));
		current = a.end ();
		hasCurrent = true;
		pendingMove = false;
	}

	// An ellipse or a rect: a closed subpath of its own.
	void closedShape (const Element& e)
	{
		// Two opposite corners are enough, for an ellipse too, since it touches all four sides of
		// its rect.
		b.add (e.rect.getTopLeft ());
		b.add (e.rect.getBottomRight ());
		current = subpathStart =
		    e.type == Element::kRect ? e.rect.getTopLeft () : CPoint (e.rect.right, e.rect.getCenter ().y);
		hasCurrent = true;
		pendingMove = false;
	}
};

} // namespace

CGradient* CGraphicsPath::createGradient (double color1Start, double color2Start, const CColor& color1,
                                          const CColor& color2)
{
	return CGradient::create (color1Start, color2Start, color1, color2);
}

void CGraphicsPath::addPointElement (Element::Type type, const CPoint& point)
{
	if (!isFinite (point))
		return;
	Element e{};
	e.type = type;
	e.point = point;
	elements.push_back (e);
}

void CGraphicsPath::beginSubpath (const CPoint& start) { addPointElement (Element::kBeginSubpath, start); }

void CGraphicsPath::addLine (const CPoint& to) { addPointElement (Element::kLine, to); }

void CGraphicsPath::addBezierCurve (const CPoint& control1, const CPoint& control2, const CPoint& end)
{
	if (!isFinite (control1) || !isFinite (control2) || !isFinite (end))
		return;
	Element e{};
	e.type = Element::kBezierCurve;
	e.control1 = control1;
	e.control2 = control2;
	e.point = end;
	elements.push_back (e);
}

void CGraphicsPath::addArc (const CRect& rect, double startAngle, double endAngle, bool clockwise)
{
	if (!isFinite (rect) || !std::isfinite (startAngle) || !std::isfinite (endAngle))
		return;
	Element e{};
	e.type = Element::kArc;
	e.rect = rect;
	e.startAngle = startAngle;
	e.endAngle = endAngle;
	e.clockwise = clockwise;
	elements.push_back (e);
}

void CGraphicsPath::addBoxElement (Element::Type type, const CRect& rect)
{
	if (!isFinite (rect))
		return;
	Element e{};
	e.type = type;
	e.rect = rect;
	// Puts swapped edges in order, so readers of the element can rely on left <= right and top <=
	// bottom.
	e.rect.normalize ();
	elements.push_back (e);
}

void CGraphicsPath::addEllipse (const CRect& rect) { addBoxElement (Element::kEllipse, rect); }

void CGraphicsPath::addRect (const CRect& rect) { addBoxElement (Element::kRect, rect); }

void CGraphicsPath::addRoundRect (const CRect& size, CCoord radius)
{
	// Checked up front because the calls below drop bad elements one by one, which could leave a
	// partial outline behind.
	if (!isFinite (size) || !std::isfinite (radius))
		return;
	if (radius <= 0.)
	{
		addRect (size);
		return;
	}
	CRect r (size);
	r.normalize ();
	const CCoord d = 2. * radius;
	// The arcs run clockwise, and each one's implicit joining line draws a straight edge. For (0,
	// 0, 100, 50) and radius 10 the path starts at (90, 0), the first arc ends at (100, 10) and
	// the second starts at (100, 40). The close draws the top edge from (10, 0).
	beginSubpath (CPoint (r.right - radius, r.top));
	addArc (CRect (r.right - d, r.top, r.right, r.top + d), 270., 360., true);
	addArc (CRect (r.right - d, r.bottom - d, r.right, r.bottom), 0., 90., true);
	addArc (CRect (r.left, r.bottom - d, r.left + d, r.bottom), 90., 180., true);
	addArc (CRect (r.left, r.top, r.left + d, r.top + d), 180., 270., true);
	closeSubpath ();
}

void CGraphicsPath::closeSubpath ()
{
	Element e{};
	e.type = Element::kCloseSubpath;
	elements.push_back (e);
}

void CGraphicsPath::addPath (const CGraphicsPath& path, CGraphicsTransform* t)
{
	// Inserting a vector's own range into itself is undefined, as growth may invalidate the source
	// iterators, so a copy is appended instead.
	if (&path == this)
	{
		CGraphicsPath copy (path);
		addPath (copy, t);
		return;
	}
	if (!t || t->isInvariant ())
	{
		elements.insert (elements.end (), path.elements.begin (), path.elements.end ());
		return;
	}
	// Arcs, ellipses and rects do not stay axis-aligned under a general
	// transform: bring them to lines and curves first.
	CGraphicsPath flat;
	detail::flattenToCurves (path, flat);
	for (auto e : flat.elements)
	{
		// An affine map of the end and control points maps the whole curve. Points that an element
		// type does not use are mapped too, without effect.
		t->transform (e.point);
		t->transform (e.control1);
		t->transform (e.control2);
		elements.push_back (e);
	}
}

CPoint CGraphicsPath::getCurrentPosition () const
{
	CPoint current, subpathStart;
	for (const auto& e : elements)
	{
		switch (e.type)
		{
		case Element::kBeginSubpath:
			current = subpathStart = e.point;
			break;
		case Element::kLine:
		case Element::kBezierCurve:
			current = e.point;
			break;
		case Element::kArc:
		{
			auto a = detail::makeArcGeometry (e.rect, e.startAngle, e.endAngle, e.clockwise);
			current = a.end ();
			break;
		}
		case Element::kEllipse:
		case Element::kRect:
			current = subpathStart = e.rect.getTopLeft ();
			break;
		case Element::kCloseSubpath:
			current = subpathStart;
			break;
		}
	}
	return current;
}

CRect CGraphicsPath::getBoundingBox () const
{
	PathBounds bounds;
	for (const auto& e : elements)
	{
		switch (e.type)
		{
		case Element::kBeginSubpath:
			bounds.beginSubpath (e.point);
			break;
		case Element::kLine:
			bounds.line (e.point);
			break;
		case Element::kBezierCurve:
			bounds.curve (e);
			break;
		case Element::kArc:
			bounds.arc (e);
			break;
		case Element::kEllipse:
		case Element::kRect:
			bounds.closedShape (e);
			break;
		case Element::kCloseSubpath:
			bounds.current = bounds.subpathStart;
			break;
		}
	}
	// A path made of moves alone also leaves any false and gives the empty rect.
	return bounds.b.any ? bounds.b.r : CRect ();
}

bool CGraphicsPath::hitTest (const CPoint& p, bool evenOddFilled, CGraphicsTransform* t) const
{
	if (!isFinite (p))
		return false;
	return detail::pathContains (*this, p, evenOddFilled, t);
}

} // namespace VSTGUI
