// The coverage mask of translucent fills: each pixel holds the area of the
// pixel inside the outline (nonzero winding), whatever part of the outline
// lies outside the mask, and one mask leaves nothing behind for the next.
#include "platform/gui/detail/CoverageRaster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace nbtest {
namespace {

using VSTGUI::detail::CoverageRaster;

struct Point
{
	double x, y;
};
using Polygon = std::vector<Point>;

// The polygon cut to the pixel square (x, y) by each of its four sides in
// turn; any simple polygon cut by a convex window keeps its area.
double areaInPixel(const Polygon& polygon, int px, int py)
{
	Polygon in = polygon;
	const auto cut = [&](auto inside, auto cross) {
		Polygon out;
		for (size_t i = 0; i < in.size(); ++i)
		{
			const Point a = in[i], b = in[(i + 1) % in.size()];
			if (inside(a))
				out.push_back(a);
			if (inside(a) != inside(b))
				out.push_back(cross(a, b));
		}
		in = out;
	};
	const auto atX = [](double x) {
		return [x](Point a, Point b) { return Point{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
	};
	const auto atY = [](double y) {
		return [y](Point a, Point b) { return Point{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
	};
	cut([&](Point p) { return p.x >= px; }, atX(px));
	cut([&](Point p) { return p.x <= px + 1; }, atX(px + 1));
	cut([&](Point p) { return p.y >= py; }, atY(py));
	cut([&](Point p) { return p.y <= py + 1; }, atY(py + 1));
	double twice = 0;
	for (size_t i = 0; i < in.size(); ++i)
	{
		const Point a = in[i], b = in[(i + 1) % in.size()];
		twice += a.x * b.y - b.x * a.y;
	}
	return twice / 2;
}

struct MaskCase
{
	std::string name;
	std::vector<Polygon> outlines; // each closed; signed areas add up
	int width = 24, height = 20;
	double left = 0, top = 0; // the mask's top-left device pixel
};

std::vector<uint8_t> rasterize(CoverageRaster& raster, const MaskCase& c, int stride)
{
	std::vector<uint8_t> mask(static_cast<size_t>(stride) * c.height, 0xEE);
	raster.begin(c.width, c.height, c.left, c.top);
	for (const Polygon& p : c.outlines)
		for (size_t i = 0; i < p.size(); ++i)
		{
			const Point a = p[i], b = p[(i + 1) % p.size()];
			raster.addEdge(a.x, a.y, b.x, b.y);
		}
	raster.finish(mask.data(), stride);
	return mask;
}

// The first pixel whose coverage is more than one level from the exact area,
// or whose padding past the row was written.
std::string firstWrongPixel(CoverageRaster& raster, const MaskCase& c)
{
	const int stride = c.width + 3;
	const std::vector<uint8_t> mask = rasterize(raster, c, stride);
	for (int y = 0; y < c.height; ++y)
	{
		for (int x = 0; x < c.width; ++x)
		{
			double area = 0;
			for (const Polygon& p : c.outlines)
				area += areaInPixel(p, x + static_cast<int>(c.left), y + static_cast<int>(c.top));
			const double expected = std::min(std::fabs(area), 1.) * 255;
			const int got = mask[static_cast<size_t>(y) * stride + x];
			if (std::fabs(got - expected) > 1)
				return c.name + ": pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") holds " +
				       std::to_string(got) + ", its area is " + std::to_string(expected / 255);
		}
		for (int x = c.width; x < stride; ++x)
			if (mask[static_cast<size_t>(y) * stride + x] != 0xEE)
				return c.name + ": the row's padding was written";
	}
	return {};
}

Polygon boxOutline(double l, double t, double r, double b) { return {{l, t}, {r, t}, {r, b}, {l, b}}; }
Polygon reversed(Polygon p)
{
	std::reverse(p.begin(), p.end());
	return p;
}
Polygon moved(Polygon p, double dx, double dy)
{
	for (Point& q : p)
		q = {q.x + dx, q.y + dy};
	return p;
}

std::vector<MaskCase> maskCases()
{
	const Polygon triangle{{3.3, 2.1}, {20.7, 6.45}, {8.2, 17.9}};
	const Polygon concave{{2.5, 2.5}, {21.2, 3.1}, {12.4, 9.7}, {20.1, 17.3}, {1.8, 16.6}};
	const Polygon flat{{0.2, 8.1}, {23.9, 8.6}, {23.8, 9.9}, {0.4, 9.4}}; // edges of slope 1/47
	const Polygon steep{{11.1, 0.3}, {11.6, 19.8}, {12.95, 19.7}, {12.3, 0.1}};
	return {
	    {"triangle", {triangle}},
	    {"triangle, the other way round", {reversed(triangle)}},
	    {"concave pentagon", {concave}},
	    {"nearly level edges", {flat}},
	    {"nearly upright edges within a column or two", {steep}},
	    {"fractional rectangle", {boxOutline(2.25, 3.6, 19.9, 15.05)}},
	    {"whole-pixel rectangle", {boxOutline(2, 3, 20, 15)}},
	    {"a sliver inside one row", {boxOutline(1.3, 5.2, 22.6, 5.7)}},
	    {"a hole of the other direction",
	     {boxOutline(2.5, 2.5, 21.5, 17.5), reversed(boxOutline(6.3, 6.7, 15.1, 12.2))}},
	    {"overlapping outlines of one direction count once",
	     {boxOutline(2.3, 2.3, 14, 12), boxOutline(7, 6, 21.7, 18.6)}},
	    {"cut by the left side", {moved(triangle, -6.4, 0)}},
	    {"cut by the right side", {moved(triangle, 7.9, 0)}},
	    {"cut by the top", {moved(triangle, 0, -5.5)}},
	    {"cut by the bottom", {moved(triangle, 0, 9.3)}},
	    {"wholly left of the mask covers nothing", {moved(triangle, -30, 0)}},
	    {"wider than the mask on both sides", {{{-40.2, 1.5}, {60.7, 4.2}, {-35.5, 18.3}}}},
	    {"the mask away from the device origin", {moved(concave, 101, 57)}, 24, 20, 101, 57},
	};
}

TEST(CoverageRaster, EachPixelHoldsTheAreaInsideTheOutline)
{
	for (const MaskCase& c : maskCases())
	{
		CoverageRaster raster;
		EXPECT_EQ(firstWrongPixel(raster, c), "");
	}
}

TEST(CoverageRaster, OneMaskLeavesNothingForTheNext)
{
	// One raster for every case, in turn, larger and smaller masks mixed.
	CoverageRaster raster;
	std::vector<MaskCase> cases = maskCases();
	cases.push_back({"a wide mask", {boxOutline(-5, -5, 70.5, 9.5)}, 64, 12});
	cases.push_back({"a narrow mask", {boxOutline(1.5, 0.5, 3.5, 29.5)}, 5, 30});
	for (int round = 0; round < 2; ++round)
		for (const MaskCase& c : cases)
			EXPECT_EQ(firstWrongPixel(raster, c), "") << "round " << round;
}

TEST(CoverageRaster, DegenerateAndFarEdgesAreSafe)
{
	CoverageRaster raster;
	const double nan = std::numeric_limits<double>::quiet_NaN();
	const double inf = std::numeric_limits<double>::infinity();
	raster.begin(16, 8, 0, 0);
	raster.addEdge(2, 3, 12, 3); // level: no area
	raster.addEdge(nan, 1, 5, 6);
	raster.addEdge(5, 1, inf, 6);
	raster.addEdge(3, -inf, 3, 6);
	std::vector<uint8_t> mask(16 * 8, 0xEE);
	raster.finish(mask.data(), 16);
	EXPECT_EQ(std::count(mask.begin(), mask.end(), 0), 16 * 8);

	// An outline far beyond the mask on every side covers all of it.
	MaskCase huge{"far outline", {boxOutline(-1e9, -1e9, 1e9, 1e9)}, 16, 8};
	EXPECT_EQ(firstWrongPixel(raster, huge), "");
	MaskCase none{"empty mask", {boxOutline(1, 1, 5, 5)}, 0, 0};
	EXPECT_EQ(firstWrongPixel(raster, none), "");
}

} // namespace
} // namespace nbtest
