/*
 * A pair of coordinates that serves as a position, a size or a distance. The named methods and
 * compound assignments change the point and return it, so calls can be chained, while the plain
 * operators return a new point.
 */
#pragma once

#include "platform/gui/GuiTypes.h"

#include <cmath>

namespace VSTGUI {

struct CPoint
{
	// Not explicit, so a single number converts silently to a point with y = 0.
	constexpr CPoint (CCoord x = 0, CCoord y = 0) : x (x), y (y) {}

	CPoint& offset (CCoord dx, CCoord dy)
	{
		x += dx;
		y += dy;
		return *this;
	}
	CPoint& offset (const CPoint& p) { return offset (p.x, p.y); }
	CPoint& offsetInverse (const CPoint& p) { return offset (-p.x, -p.y); }
	CPoint& makeIntegral ()
	{
		// std::round takes halves away from zero, so -2.5 becomes -3, whereas CRect::makeIntegral
		// turns an edge at -2.5 into -2.
		x = std::round (x);
		y = std::round (y);
		return *this;
	}

	constexpr bool operator== (const CPoint& o) const { return x == o.x && y == o.y; }
	constexpr bool operator!= (const CPoint& o) const { return !(*this == o); }
	CPoint& operator+= (const CPoint& o)
	{
		x += o.x;
		y += o.y;
		return *this;
	}
	CPoint& operator-= (const CPoint& o)
	{
		x -= o.x;
		y -= o.y;
		return *this;
	}
	constexpr CPoint operator+ (const CPoint& o) const { return {x + o.x, y + o.y}; }
	constexpr CPoint operator- (const CPoint& o) const { return {x - o.x, y - o.y}; }
	constexpr CPoint operator- () const { return {-x, -y}; }
	constexpr CPoint operator* (CCoord f) const { return {x * f, y * f}; }

	CCoord x;
	CCoord y;
};

} // namespace VSTGUI
