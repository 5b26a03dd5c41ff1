/*
 * Computes rectangles, points and colours; it draws nothing and keeps no state. The calls that cut
 * a rect down by fraction or by pixels share one path: the alignment code is looked up in a table
 * as a pair of edges, along resolves each axis and place builds the result. getShapedRect and
 * centerRectOnRect read the codes in their own branches, and makeRectOnSize relies on the latter.
 * Colour blends work per channel in whole numbers and return the end colours exactly.
 */
#include "toolkit/draw/QVDrawTools.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace VSTGUI;

namespace {

// Where a box sits along one axis of the rect it is placed in.
enum Edge
{
	Start,
	Middle,
	End
};

struct Place
{
	Edge x, y;
};

constexpr Place kTL{Start, Start}, kTC{Middle, Start}, kTR{End, Start}, kLVC{Start, Middle},
    kC{Middle, Middle}, kRVC{End, Middle}, kBL{Start, End}, kBC{Middle, End}, kBR{End, End};

// The alignment codes 0 to 12 as getSmallerRect reads them; getSmallerPx
// reads 1, 2 and 9 as top-left. Any other code is top-left.
constexpr Place kFractionPlaces[] = {kTL, kTC, kLVC, kC, kLVC, kRVC, kTL, kTL, kBR, kBL, kBC, kTR, kTC};
constexpr Place kPixelPlaces[] = {kTL, kTL, kTL, kC, kLVC, kRVC, kTL, kTL, kBR, kTL, kBC, kTR, kTC};

// N comes from the table passed in, so the range check follows the table's length if codes are
// added.
template <size_t N>
Place placeOf(const Place (&places)[N], int align)
{
	return align >= 0 && align < static_cast<int>(N) ? places[align] : kTL;
}

// The start of a box of the size placed between start and end.
double along(Edge edge, double start, double end, double size)
{
	switch (edge)
	{
	case Start:
		return start;
	case Middle:
		// A size larger than the span overhangs both ends alike: 14 placed in 0 to 10 starts at
		// -2.
		return start + (end - start - size) / 2;
	case End:
		break;
	}
	return end - size;
}

CRect place(const CRect& in, double w, double h, Place p)
{
	const double x = along(p.x, in.left, in.right, w);
	const double y = along(p.y, in.top, in.bottom, h);
	return CRect(x, y, x + w, y + h);
}

uint8_t channelBlend(uint8_t a, uint8_t b, double t)
{
	// The step is truncated toward a, so direction matters: halfway from 0 to 255 is 127, from 255
	// to 0 it is 128. t must lie between 0 and 1 or the result may not fit a byte; cb sees to
	// that.
	return static_cast<uint8_t>(a + static_cast<int>((static_cast<int>(b) - static_cast<int>(a)) * t));
}

} // namespace

CRect QVDrawTools::getSmallerRect(const CRect& rect, double fracW, double fracH, int align, bool, double offY,
                                  double offX)
{
	if (fracH == -1)
		fracH = fracW;
	CRect r = place(rect, rect.getWidth() * fracW, rect.getHeight() * fracH, placeOf(kFractionPlaces, align));
	// The offsets count in sizes of the new rect. Half of a 200 by 100 rect, centred, is 100 by 50
	// with its top at 25; offY 1 moves the top to 75.
	return r.offset(offX * r.getWidth(), offY * r.getHeight());
}

CRect QVDrawTools::getSmallerRect(CRect rect, int dx, int dy)
{
	if (dy == -1)
		dy = dx;
	// dx and dy are totals, half for each side; dividing by 2.0 keeps the fraction, so 3 insets by
	// 1.5.
	return rect.inset(dx / 2.0, dy / 2.0);
}

CRect QVDrawTools::getSmallerPx(const CRect& rect, double dx, double dy, int align, double offX, double offY)
{
	if (dy == -1)
		dy = dx;
	// Negative amounts enlarge the rect, except a dy of exactly -1, which has already been
	// replaced by dx.
	CRect r = place(rect, rect.getWidth() - dx, rect.getHeight() - dy, placeOf(kPixelPlaces, align));
	return r.offset(offX, offY);
}

CRect QVDrawTools::getSmallerRectConst(const CRect& rect, double fracW, double fracH)
{
	return getSmallerRect(rect, fracW, fracH, 3);
}

CRect QVDrawTools::getBiggerRect(CRect rect, int dx, int dy)
{
	if (dy == -1)
		dy = dx;
	return rect.extend(dx / 2.0, dy / 2.0);
}

CRect QVDrawTools::getShapedRect(const CRect& rect, double aspect, int align)
{
	const double w = rect.getWidth();
	const double h = rect.getHeight();
	// Too wide for the aspect: the height stays and the width shrinks. 200 by 100 at aspect 1
	// becomes 100 wide, starting at 50 when centred.
	if (w / h > aspect)
	{
		const double nw = aspect * h;
		double x = rect.left;
		// Codes 1 and 12 are not read as centred here and stay at the left.
		if (align == 3 || align == 10)
			x += (w - nw) / 2;
		else if (align == 5 || align == 8 || align == 11)
			x = rect.right - nw;
		return CRect(x, rect.top, x + nw, rect.bottom);
	}
	// Too tall: the width stays. 100 by 200 at aspect 2 becomes 50 high, and codes 8 to 10 put its
	// top at 150.
	const double nh = w / aspect;
	double y = rect.top;
	if (align >= 3 && align <= 5)
		y += (h - nh) / 2;
	else if (align >= 8 && align <= 10)
		y = rect.bottom - nh;
	return CRect(rect.left, y, rect.right, y + nh);
}

CRect QVDrawTools::getScaledRect(const CRect& rect, double factor)
{
	return CRect(rect.left * factor, rect.top * factor, rect.right * factor, rect.bottom * factor);
}

CRect QVDrawTools::combineRects(const CRect& a, const CRect& b)
{
	// An empty rect still counts by its corners: one at 0, 0 stretches the result to the origin.
	return CRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
	             std::max(a.bottom, b.bottom));
}

float QVDrawTools::getFitScale(const CRect& src, const CRect& dest)
{
	float s = static_cast<float>(dest.getWidth() / src.getWidth());
	const float sh = static_cast<float>(dest.getHeight() / src.getHeight());
	// The smaller ratio wins so that both sides fit: 100 by 50 into 300 by 100 gives 3 and 2,
	// hence 2.
	if (sh < s)
		s = sh;
	return s;
}

CRect QVDrawTools::centerRectOnRect(CRect a, const CRect& b, int align)
{
	// The centring offsets of codes 1, 2, 3 and 5 are single precision.
	const float offX = static_cast<float>(b.getCenter().x - a.getCenter().x);
	const float offY = static_cast<float>(b.getCenter().y - a.getCenter().y);
	const double w = a.getWidth();
	const double h = a.getHeight();
	switch (align)
	{
	case 0:
		return a.moveTo(b.left, b.top);
	// Codes 1 and 2 move along one axis and leave the other coordinate of a as it was.
	case 1:
		return a.offset(offX, 0);
	case 2:
		return a.offset(0, offY);
	case 3:
		return a.offset(offX, offY);
	case 5:
		// Centring and then adding half the spare room ends at the bottom-right: 20 by 10 on 100
		// by 50 goes to 40, 20 and then to 80, 40.
		a.offset(offX, offY);
		return a.offset((b.getWidth() - w) / 2, (b.getHeight() - h) / 2);
	case 8:
		return a.moveTo(b.right - w, b.bottom - h);
	case 9:
		return a.moveTo(b.left, b.bottom - h);
	case 10:
		return a.moveTo(b.left + (b.getWidth() - w) / 2, b.bottom - h);
	case 11:
		return a.moveTo(b.right - w, b.top);
	case 12:
		return a.moveTo(b.left + (b.getWidth() - w) / 2, b.top);
	// Codes without a case, 4 among them, leave a where it is.
	default:
		return a;
	}
}

CRect QVDrawTools::makeRectOnSize(const CRect& rect, double w, double h, int align)
{
	if (h == -1)
		h = w;
	// The starting corner matters because some codes move one axis or none: code 1 keeps rect's
	// top, code 4 stays at its top-left.
	return centerRectOnRect(CRect(rect.left, rect.top, rect.left + w, rect.top + h), rect, align);
}

CRect QVDrawTools::setCenterOnPoint(CRect rect, const CPoint& point)
{
	return rect.moveTo(point.x - rect.getWidth() / 2, point.y - rect.getHeight() / 2);
}

CRect QVDrawTools::setCenterOnPoint(const CRect& rect, double fx, double fy, const CRect& ref)
{
	return setCenterOnPoint(rect, getPointOnRect(ref, fx, fy));
}

void QVDrawTools::constrainRectInRect(CRect& rect, const CRect& bounds)
{
	// The later step wins when rect is larger than bounds: 0 to 120 in 0 to 100 ends at -20 to
	// 100, overhanging on the left. Vertically the overhang is at the top.
	if (rect.left < bounds.left)
		rect.offset(bounds.left - rect.left, 0);
	if (rect.right > bounds.right)
		rect.offset(bounds.right - rect.right, 0);
	if (rect.top < bounds.top)
		rect.offset(0, bounds.top - rect.top);
	if (rect.bottom > bounds.bottom)
		rect.offset(0, bounds.bottom - rect.bottom);
}

CPoint QVDrawTools::getPointOnRect(const CRect& rect, double fx, double fy)
{
	return CPoint(rect.left + fx * rect.getWidth(), rect.top + fy * rect.getHeight());
}

bool QVDrawTools::isInside(const CPoint& p, const CRect& r)
{
	return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

CPoint QVDrawTools::getPointOnCircle(const CRect& rect, double angle, bool inDegrees, bool invert)
{
	const double a = inDegrees ? angle * 3.141592653589793 / 180 : angle;
	const CPoint c = rect.getCenter();
	const double dx = std::cos(a) * rect.getWidth() / 2;
	const double dy = std::sin(a) * rect.getHeight() / 2;
	// y grows downward, so 90 degrees gives the bottom middle. invert gives the opposite point, as
	// 180 degrees more would.
	return invert ? CPoint(c.x - dx, c.y - dy) : CPoint(c.x + dx, c.y + dy);
}

float QVDrawTools::isPointInsideEllipse(const CRect& rect, const CPoint& p)
{
	const CPoint c = rect.getCenter();
	const float rx2 = static_cast<float>((rect.getWidth() / 2) * (rect.getWidth() / 2));
	const float ry2 = static_cast<float>((rect.getHeight() / 2) * (rect.getHeight() / 2));
	const double dx = p.x - c.x;
	const double dy = p.y - c.y;
	// The result is a squared relative distance, 0 at the centre and 1 on the edge. Compare it
	// with 1; used as a bool it would be true outside as well.
	return static_cast<float>(dx * dx / rx2 + dy * dy / ry2);
}

float QVDrawTools::getSlope(const CPoint& a, const CPoint& b)
{
	// Horizontal change over vertical: a vertical line gives 0, and two points at the same height
	// divide by zero.
	return static_cast<float>((a.x - b.x) / (a.y - b.y));
}

float QVDrawTools::normalize(double value) { return static_cast<float>(std::clamp(value, 0.0, 1.0)); }

CColor QVDrawTools::alpha(CColor colour, double factor)
{
	// A larger factor could push the product past 255 and out of the byte.
	if (factor > 1)
		return colour;
	colour.alpha = static_cast<uint8_t>(colour.alpha * std::max(0.0, factor));
	return colour;
}

CColor QVDrawTools::cb(const CColor& a, const CColor& b, double t)
{
	if (t <= 0)
		return a;
	if (t >= 1)
		return b;
	return CColor(channelBlend(a.red, b.red, t), channelBlend(a.green, b.green, t),
	              channelBlend(a.blue, b.blue, t), channelBlend(a.alpha, b.alpha, t));
}

CColor QVDrawTools::tint(const CColor& n, const CColor& g)
{
	double hN, sN, lN, hG, sG, lG;
	n.toHSL(hN, sN, lN);
	g.toHSL(hG, sG, lG);
	const double avg = (g.red + g.green + g.blue) / 255.0 / 3.0;
	// The weight grows with the square of n's saturation, so for a grey n it is 0 and only the
	// small brightness term from g shifts the lightness.
	const float t = static_cast<float>((1 - (lN - lG)) * sN * sN);
	float l = static_cast<float>(0.2 * (avg - 0.5) + t * (lG + 0.5) * lN + (1 - t) * lN);
	// The sum can leave the range: white n with white g reaches 1.1.
	l = std::clamp(l, 0.f, 1.f);
	CColor result = n;
	result.fromHSL(hG, sN * sG, l);
	result.alpha = g.alpha == 255 ? n.alpha : g.alpha;
	return result;
}

void QVDrawTools::makeVersionString(const char* prefix, char* out, std::size_t size, int a, int b, int c,
                                    int d, bool build)
{
	if (!out || size == 0)
		return;
	// snprintf cuts the text to size and still terminates it. A null prefix leaves the leading
	// space.
	std::snprintf(out, size, build ? "%s %d.%d.%d build %d" : "%s %d.%d.%d.%d", prefix ? prefix : "", a, b, c,
	              d);
}

void QVDrawTools::makeVersionString(const char* prefix, char* out, std::size_t size, uint32_t value,
                                    bool build)
{
	// 0x01020304 gives 1, 2, 3 and 4.
	makeVersionString(prefix, out, size, static_cast<int>(value >> 24),
	                  static_cast<int>((value >> 16) & 0xFF), static_cast<int>((value >> 8) & 0xFF),
	                  static_cast<int>(value & 0xFF), build);
}
