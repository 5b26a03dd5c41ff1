/*
 * A rectangle stored as four edges, from which width, height, corners and centre are computed on
 * demand. Changing methods work in place and return the rectangle, so take a copy first when the
 * old one is still needed. Some of them move the whole rectangle and keep its size, while others
 * move single edges and so resize it.
 */
#pragma once

#include "platform/gui/CPoint.h"

#include <algorithm>

namespace VSTGUI {

// A rectangle that is never normalised implicitly: right < left is kept as
// given (views may store such rects on purpose).
struct CRect
{
	constexpr CRect (CCoord l = 0, CCoord t = 0, CCoord r = 0, CCoord b = 0)
	    : left (l), top (t), right (r), bottom (b)
	{}
	// The second point is a size and not a corner: origin {10, 20} with size {30, 40} gives right
	// = 40 and bottom = 60.
	constexpr CRect (const CPoint& origin, const CPoint& size)
	    : left (origin.x), top (origin.y), right (origin.x + size.x), bottom (origin.y + size.y)
	{}

	constexpr CCoord getWidth () const { return right - left; }
	constexpr CCoord getHeight () const { return bottom - top; }
	CRect& setWidth (CCoord w)
	{
		right = left + w;
		return *this;
	}
	CRect& setHeight (CCoord h)
	{
		bottom = top + h;
		return *this;
	}

	constexpr CPoint getTopLeft () const { return {left, top}; }
	constexpr CPoint getTopRight () const { return {right, top}; }
	constexpr CPoint getBottomLeft () const { return {left, bottom}; }
	constexpr CPoint getBottomRight () const { return {right, bottom}; }
	constexpr CPoint getSize () const { return {getWidth (), getHeight ()}; }
	constexpr CPoint getCenter () const { return {left + getWidth () / 2., top + getHeight () / 2.}; }
	// Moves this corner alone, so the size changes; moveTo keeps the size.
	CRect& setTopLeft (const CPoint& p)
	{
		left = p.x;
		top = p.y;
		return *this;
	}
	CRect& setTopRight (const CPoint& p)
	{
		right = p.x;
		top = p.y;
		return *this;
	}
	CRect& setBottomLeft (const CPoint& p)
	{
		left = p.x;
		bottom = p.y;
		return *this;
	}
	CRect& setBottomRight (const CPoint& p)
	{
		right = p.x;
		bottom = p.y;
		return *this;
	}
	CRect& setSize (const CPoint& s)
	{
		setWidth (s.x);
		return setHeight (s.y);
	}

	CRect& offset (CCoord dx, CCoord dy)
	{
		left += dx;
		right += dx;
		top += dy;
		bottom += dy;
		return *this;
	}
	CRect& offset (const CPoint& p) { return offset (p.x, p.y); }
	CRect& offsetInverse (const CPoint& p) { return offset (-p.x, -p.y); }
	CRect& moveTo (CCoord x, CCoord y) { return offset (x - left, y - top); }
	CRect& moveTo (const CPoint& p) { return moveTo (p.x, p.y); }
	// Takes the distance off both sides, so the width shrinks by 2 * dx. Nothing stops at zero: a
	// width of 10 inset by 6 becomes -2.
	CRect& inset (CCoord dx, CCoord dy)
	{
		left += dx;
		right -= dx;
		top += dy;
		bottom -= dy;
		return *this;
	}
	CRect& inset (const CPoint& p) { return inset (p.x, p.y); }
	CRect& extend (CCoord dx, CCoord dy) { return inset (-dx, -dy); }
	CRect& extend (const CPoint& p) { return extend (p.x, p.y); }
	CRect& originize () { return offset (-left, -top); }

	CRect& normalize ()
	{
		if (left > right)
			std::swap (left, right);
		if (top > bottom)
			std::swap (top, bottom);
		return *this;
	}

	// Intersection; an empty result collapses to a line at the near edge.
	CRect& bound (const CRect& r)
	{
		left = std::max (left, r.left);
		top = std::max (top, r.top);
		right = std::min (right, r.right);
		bottom = std::min (bottom, r.bottom);
		// Without this step disjoint rects would give a negative size. For 0..10 and 20..30, left
		// becomes 20 and right 10, and right is then raised to 20.
		if (bottom < top)
			bottom = top;
		if (right < left)
			right = left;
		return *this;
	}

	// Does not skip empty rects: uniting 20..30 with a default rect gives 0..30.
	CRect& unite (const CRect& r)
	{
		left = std::min (left, r.left);
		top = std::min (top, r.top);
		right = std::max (right, r.right);
		bottom = std::max (bottom, r.bottom);
		return *this;
	}

	// Left and top edges are inside, right and bottom edges are not.
	constexpr bool pointInside (const CPoint& p) const
	{
		return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
	}
	// Touching edges count as an overlap, so 0..10 and 10..20 overlap although pointInside
	// excludes the right edge.
	constexpr bool rectOverlap (const CRect& r) const
	{
		return !(right < r.left || left > r.right || bottom < r.top || top > r.bottom);
	}
	constexpr bool isEmpty () const { return right <= left || bottom <= top; }

	// Rounds the four edges separately, so the size can change: 0.4..1.6 becomes 0..2.
	CRect& makeIntegral ()
	{
		left = std::floor (left + 0.5);
		top = std::floor (top + 0.5);
		right = std::floor (right + 0.5);
		bottom = std::floor (bottom + 0.5);
		return *this;
	}

	// Keeps the size and moves the rect: a width of 10 centred in 0..30 starts at 15 - 5 = 10.
	CRect& centerInside (const CRect& r)
	{
		CPoint c = r.getCenter ();
		return moveTo (c.x - getWidth () / 2., c.y - getHeight () / 2.);
	}

	constexpr bool operator== (const CRect& o) const
	{
		return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
	}
	constexpr bool operator!= (const CRect& o) const { return !(*this == o); }

	CCoord left;
	CCoord top;
	CCoord right;
	CCoord bottom;
};

} // namespace VSTGUI
