/*
 * Holds a 2D affine matrix and maps points and rects through it. translate, scale and rotate
 * change the object in place and return it, so chained calls take effect in the order written:
 * translate (10, 0) and then scale (2, 2) sends x = 1 to 22. scale and rotate do this by
 * multiplying with the new step on the left.
 */
#pragma once

#include "platform/gui/CRect.h"

#include <cmath>

namespace VSTGUI {

// Affine transform: x' = m11·x + m12·y + dx, y' = m21·x + m22·y + dy.
// translate, scale and rotate apply their operation after the existing one.
struct CGraphicsTransform
{
	constexpr CGraphicsTransform (double m11 = 1., double m12 = 0., double m21 = 0., double m22 = 1.,
	                              double dx = 0., double dy = 0.)
	    : m11 (m11), m12 (m12), m21 (m21), m22 (m22), dx (dx), dy (dy)
	{}

	CGraphicsTransform& translate (double tx, double ty)
	{
		dx += tx;
		dy += ty;
		return *this;
	}
	CGraphicsTransform& translate (const CPoint& p) { return translate (p.x, p.y); }
	CGraphicsTransform& scale (double sx, double sy)
	{
		*this = CGraphicsTransform (sx, 0., 0., sy, 0., 0.) * *this;
		return *this;
	}
	CGraphicsTransform& scale (const CPoint& p) { return scale (p.x, p.y); }
	// Degrees; positive turns clockwise on screen (y grows downwards).
	CGraphicsTransform& rotate (double degrees)
	{
		const double a = degrees * 3.141592653589793 / 180.;
		const double c = std::cos (a), s = std::sin (a);
		*this = CGraphicsTransform (c, -s, s, c, 0., 0.) * *this;
		return *this;
	}
	CGraphicsTransform& rotate (double degrees, const CPoint& center)
	{
		// Moves center to the origin, turns there and moves back. center is given in the
		// coordinates that the existing transform produces.
		translate (-center.x, -center.y);
		rotate (degrees);
		return translate (center.x, center.y);
	}

	// (a * b) applies b first, then a.
	constexpr CGraphicsTransform operator* (const CGraphicsTransform& t) const
	{
		return CGraphicsTransform (m11 * t.m11 + m12 * t.m21, m11 * t.m12 + m12 * t.m22,
		                           m21 * t.m11 + m22 * t.m21, m21 * t.m12 + m22 * t.m22,
		                           m11 * t.dx + m12 * t.dy + dx, m21 * t.dx + m22 * t.dy + dy);
	}
	// Puts t on the right, so t applies before the existing transform, the reverse of translate,
	// scale and rotate.
	CGraphicsTransform& operator*= (const CGraphicsTransform& t) { return *this = *this * t; }

	constexpr bool operator== (const CGraphicsTransform& t) const
	{
		return m11 == t.m11 && m12 == t.m12 && m21 == t.m21 && m22 == t.m22 && dx == t.dx && dy == t.dy;
	}
	constexpr bool operator!= (const CGraphicsTransform& t) const { return !(*this == t); }
	// The comparison is exact: after rotate (360) the sine leaves a tiny residue, and this returns
	// false.
	constexpr bool isInvariant () const { return *this == CGraphicsTransform (); }
	constexpr bool hasRotationOrSkew () const { return m12 != 0. || m21 != 0.; }

	CGraphicsTransform inverse () const
	{
		const double det = m11 * m22 - m12 * m21;
		// A zero determinant has no inverse; the identity returned here looks like any other
		// result to the caller.
		if (det == 0. || !std::isfinite (det))
			return CGraphicsTransform ();
		const double i11 = m22 / det, i12 = -m12 / det, i21 = -m21 / det, i22 = m11 / det;
		// The new offset is the old one run through the inverted matrix and negated. Scale 2 with
		// dx = 10 gives factor 0.5 and dx = -5, so 1 maps to 12 and back to 1.
		return CGraphicsTransform (i11, i12, i21, i22, -(i11 * dx + i12 * dy), -(i21 * dx + i22 * dy));
	}

	void transform (CCoord& x, CCoord& y) const
	{
		// x is kept in nx until y is done, because the y row needs the old x.
		const CCoord nx = m11 * x + m12 * y + dx;
		y = m21 * x + m22 * y + dy;
		x = nx;
	}
	CPoint& transform (CPoint& p) const
	{
		transform (p.x, p.y);
		return p;
	}
	// Maps the corners; a rotated rect becomes its bounding box.
	CRect& transform (CRect& r) const
	{
		CPoint a (r.left, r.top), b (r.right, r.top), c (r.left, r.bottom), d (r.right, r.bottom);
		transform (a);
		transform (b);
		transform (c);
		transform (d);
		if (!hasRotationOrSkew ())
		{
			r = CRect (a.x, a.y, d.x, d.y);
			return r;
		}
		r.left = std::min (std::min (a.x, b.x), std::min (c.x, d.x));
		r.right = std::max (std::max (a.x, b.x), std::max (c.x, d.x));
		r.top = std::min (std::min (a.y, b.y), std::min (c.y, d.y));
		r.bottom = std::max (std::max (a.y, b.y), std::max (c.y, d.y));
		return r;
	}

	double m11, m12, m21, m22, dx, dy;
};

} // namespace VSTGUI
