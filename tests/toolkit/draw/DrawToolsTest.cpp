// Geometry and colour helpers: the alignment codes as each operation reads
// them, and the colour arithmetic the widgets and the artwork rely on.

#include "toolkit/draw/QVDrawTools.h"

#include "tests/toolkit/Printers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

using VSTGUI::CColor;
using VSTGUI::CPoint;
using VSTGUI::CRect;

namespace {

using T = QVDrawTools;

// Places of a 50 x 20 rect in (0, 0, 100, 40).
const CRect TL(0, 0, 50, 20), TC(25, 0, 75, 20), LVC(0, 10, 50, 30), C(25, 10, 75, 30), RVC(50, 10, 100, 30),
    BR(50, 20, 100, 40), BL(0, 20, 50, 40), BC(25, 20, 75, 40), TR(50, 0, 100, 20);

// One alignment code with the rect expected from the fractional cut and the one from the pixel
// cut. Both cuts give 50 x 20, so a difference between the two fields is a difference in
// placement.
struct CutCase
{
	int align;
	CRect fraction; // getSmallerRect
	CRect pixels;   // getSmallerPx
};

class AlignmentCodes : public testing::TestWithParam<CutCase>
{};

// The two functions share the numbering but not its meaning: codes 1, 2 and 9 place the fractional
// cut at top centre, left middle and bottom left, while the pixel cut leaves these three at the
// top left.
TEST_P(AlignmentCodes, EachCutReadsTheCodeItsOwnWay)
{
	const CRect r(0, 0, 100, 40);
	// The height of -1 reuses the width's factor, so 0.5 applies to both sides: 100 x 40 becomes
	// 50 x 20.
	EXPECT_EQ(T::getSmallerRect(r, 0.5, -1, GetParam().align, false, 0, 0), GetParam().fraction);
	// Here 50 and 20 are the amounts taken off, not the size wanted: 100 - 50 = 50 and 40 - 20 =
	// 20.
	EXPECT_EQ(T::getSmallerPx(r, 50, 20, GetParam().align, 0, 0), GetParam().pixels);
}

// The codes -1, 6, 7 and 13 have no place of their own and end at the top left in both cuts, as 0
// does.
INSTANTIATE_TEST_SUITE_P(Codes, AlignmentCodes,
                         testing::Values(CutCase{-1, TL, TL}, CutCase{0, TL, TL}, CutCase{1, TC, TL},
                                         CutCase{2, LVC, TL}, CutCase{3, C, C}, CutCase{4, LVC, LVC},
                                         CutCase{5, RVC, RVC}, CutCase{6, TL, TL}, CutCase{7, TL, TL},
                                         CutCase{8, BR, BR}, CutCase{9, BL, TL}, CutCase{10, BC, BC},
                                         CutCase{11, TR, TR}, CutCase{12, TC, TC}, CutCase{13, TL, TL}));

// An alignment code and where a 20 x 10 rect at the origin ends up when it is aligned on a target
// elsewhere.
struct MoveCase
{
	int align;
	CRect expected;
};

class CenterRectOnRect : public testing::TestWithParam<MoveCase>
{};

// The rect keeps its size and is only moved. For code 3 the left edge is 100 + (100 - 20) / 2 =
// 140 and the top is 100 + (40 - 10) / 2 = 115. Codes 1 and 2 move along one axis and leave the
// other coordinate as it was.
TEST_P(CenterRectOnRect, MovesOntoTheTarget)
{
	const CRect a(0, 0, 20, 10), b(100, 100, 200, 140);
	EXPECT_EQ(T::centerRectOnRect(a, b, GetParam().align), GetParam().expected);
}

// Must equal the source rect in the test body. It stands for the codes that move nothing, among
// them 4, which the two cuts read as left middle. Code 5 differs as well: here it gives the bottom
// right corner, as 8 does.
const CRect kUnmoved(0, 0, 20, 10);
INSTANTIATE_TEST_SUITE_P(
    Codes, CenterRectOnRect,
    testing::Values(MoveCase{0, CRect(100, 100, 120, 110)}, MoveCase{1, CRect(140, 0, 160, 10)},
                    MoveCase{2, CRect(0, 115, 20, 125)}, MoveCase{3, CRect(140, 115, 160, 125)},
                    MoveCase{4, kUnmoved}, MoveCase{5, CRect(180, 130, 200, 140)}, MoveCase{6, kUnmoved},
                    MoveCase{7, kUnmoved}, MoveCase{8, CRect(180, 130, 200, 140)},
                    MoveCase{9, CRect(100, 130, 120, 140)}, MoveCase{10, CRect(140, 130, 160, 140)},
                    MoveCase{11, CRect(180, 100, 200, 110)}, MoveCase{12, CRect(140, 100, 160, 110)},
                    MoveCase{13, kUnmoved}, MoveCase{-1, kUnmoved}));

// Two containers, each with free space along one axis, so wide shows how a code is read
// horizontally and tall how it is read vertically.
struct ShapeCase
{
	int align;
	CRect wide; // in (0, 0, 200, 50), aspect 2
	CRect tall; // in (0, 0, 50, 200), aspect 1
};

class ShapedRect : public testing::TestWithParam<ShapeCase>
{};

// The aspect is width over height. In 200 x 50 with aspect 2 the height is the limit and the
// result is 100 x 50; in 50 x 200 with aspect 1 the width is the limit and the result is 50 x 50.
TEST_P(ShapedRect, PlacesTheLargestRectOfTheAspect)
{
	EXPECT_EQ(T::getShapedRect(CRect(0, 0, 200, 50), 2, GetParam().align), GetParam().wide);
	EXPECT_EQ(T::getShapedRect(CRect(0, 0, 50, 200), 1, GetParam().align), GetParam().tall);
}

// The centred places halve the free space: (200 - 100) / 2 = 50 here and (200 - 50) / 2 = 75 for
// the tall container. Code 12 takes the left place here, although the cuts and centerRectOnRect
// centre it horizontally.
const CRect kWideL(0, 0, 100, 50), kWideC(50, 0, 150, 50), kWideR(100, 0, 200, 50);
const CRect kTallT(0, 0, 50, 50), kTallC(0, 75, 50, 125), kTallB(0, 150, 50, 200);
INSTANTIATE_TEST_SUITE_P(Codes, ShapedRect,
                         testing::Values(ShapeCase{0, kWideL, kTallT}, ShapeCase{3, kWideC, kTallC},
                                         ShapeCase{4, kWideL, kTallC}, ShapeCase{5, kWideR, kTallC},
                                         ShapeCase{8, kWideR, kTallB}, ShapeCase{9, kWideL, kTallB},
                                         ShapeCase{10, kWideC, kTallB}, ShapeCase{11, kWideR, kTallT},
                                         ShapeCase{12, kWideL, kTallT}));

TEST(DrawTools, OffsetsAreFractionsOfTheResultOrPixels)
{
	const CRect r(0, 0, 100, 40);
	// Vertical offset first, in units of the result's own size.
	EXPECT_EQ(T::getSmallerRect(r, 0.5, 0.5, 0, false, 1, 1), CRect(50, 20, 100, 40));
	// The result is 50 x 10, so a vertical offset of 2 moves it down by 2 * 10 = 20.
	EXPECT_EQ(T::getSmallerRect(r, 0.5, 0.25, 0, false, 2, 0), CRect(0, 20, 50, 30));
	// Horizontal offset first, in pixels.
	EXPECT_EQ(T::getSmallerPx(r, 10, -1, 3, 0, 0), CRect(5, 5, 95, 35));
	// The same 90 x 30 rect as above, moved 2 to the right and 1 up; a negative offset is allowed.
	EXPECT_EQ(T::getSmallerPx(r, 10, -1, 3, 2, -1), CRect(7, 4, 97, 34));
	// Fractions above 1 grow.
	EXPECT_EQ(T::getSmallerRect(r, 2, 1, 3), CRect(-50, 0, 150, 40));
}

// Without an alignment code the amounts are pixels in total, shared by both sides: 10 moves each
// edge by 5. A second amount of -1 repeats the first.
TEST(DrawTools, PixelInsetsAndGrowth)
{
	const CRect r(0, 0, 100, 40);
	EXPECT_EQ(T::getSmallerRect(r, 10, -1), CRect(5, 5, 95, 35));
	EXPECT_EQ(T::getSmallerRect(r, 10, 4), CRect(5, 2, 95, 38));
	EXPECT_EQ(T::getBiggerRect(r, 10, -1), CRect(-5, -5, 105, 45));
	// The Const form reads 0.5 as a fraction and keeps the result centred.
	EXPECT_EQ(T::getSmallerRectConst(r, 0.5, -1), CRect(25, 10, 75, 30));
	// Scaling multiplies the coordinates themselves, so the position doubles along with the size.
	EXPECT_EQ(T::getScaledRect(CRect(10, 20, 30, 40), 2), CRect(20, 40, 60, 80));
}

// An empty rect at the origin still counts as a point to include: it pulls left and top to 0. A
// union built up from CRect() would therefore reach to the origin.
TEST(DrawTools, CombineRectsIncludesEmptyRects)
{
	EXPECT_EQ(T::combineRects(CRect(10, 10, 20, 20), CRect(15, 5, 30, 12)), CRect(10, 5, 30, 20));
	EXPECT_EQ(T::combineRects(CRect(10, 10, 20, 20), CRect()), CRect(0, 0, 20, 20));
}

TEST(DrawTools, MakeRectOnSizeAndCentring)
{
	const CRect area(100, 100, 200, 140);
	EXPECT_EQ(T::makeRectOnSize(area, 20, 10, 8), CRect(180, 130, 200, 140));
	// A height of -1 takes the width, giving 20 x 20, centred at 100 + 40 and 100 + 10.
	EXPECT_EQ(T::makeRectOnSize(area, 20, -1, 3), CRect(140, 110, 160, 130));
	EXPECT_EQ(T::setCenterOnPoint(CRect(0, 0, 10, 4), CPoint(50, 50)), CRect(45, 48, 55, 52));
	// The fractions pick a point in the area, here (150, 140) on its bottom edge. The rect is
	// centred there and may stick out of the area.
	EXPECT_EQ(T::setCenterOnPoint(CRect(0, 0, 10, 4), 0.5, 1, area), CRect(145, 138, 155, 142));
}

// The first rect is 120 wide in a container of 100, so the order decides. The left edge is
// corrected first, to 0..120, then the right edge, to -20..100. In the reverse order it would end
// at 0..120.
TEST(DrawTools, ConstrainMovesInFourOrderedSteps)
{
	CRect r(-10, 0, 110, 20);
	T::constrainRectInRect(r, CRect(0, 0, 100, 100));
	EXPECT_EQ(r, CRect(-20, 0, 100, 20));
	CRect fits(90, 95, 100, 105);
	T::constrainRectInRect(fits, CRect(0, 0, 100, 100));
	EXPECT_EQ(fits, CRect(90, 90, 100, 100));
}

// Fractions are not clamped: 2 in height gives 20 + 2 * 50 = 120, below the rect. The corner
// helpers move the top down and the right edge in by one pixel but use left and bottom as they
// are.
TEST(DrawTools, PointsOnRectsAndCircles)
{
	const CRect r(10, 20, 110, 70);
	EXPECT_EQ(T::getPointOnRect(r, 0.5, 2), CPoint(60, 120));
	EXPECT_EQ(T::getPoint(r, 0, 1), CPoint(10, 70));
	EXPECT_EQ(T::gtl(r), CPoint(10, 21));
	EXPECT_EQ(T::gtr(r), CPoint(109, 21));
	EXPECT_EQ(T::gbl(r), CPoint(10, 70));
	EXPECT_EQ(T::gbr(r), CPoint(109, 70));
	EXPECT_EQ(T::getRealWidth(r), 99);
	EXPECT_EQ(T::getRealHeight(r), 49);

	const CRect square(0, 0, 100, 100);
	// y grows downwards, so 90 degrees is the bottom of the circle; the last flag mirrors it to
	// the top. The comparison is approximate because the cosine of 90 degrees is not exactly 0 in
	// floating point.
	CPoint p = T::getPointOnCircle(square, 90, true, false);
	EXPECT_NEAR(p.x, 50, 1e-9);
	EXPECT_NEAR(p.y, 100, 1e-9);
	p = T::getPointOnCircle(square, 90, true, true);
	EXPECT_NEAR(p.x, 50, 1e-9);
	EXPECT_NEAR(p.y, 0, 1e-9);
	// In a rect that is not square the horizontal radius is half the width: 100 + 100 = 200.
	p = T::getPointOnCircle(CRect(0, 0, 200, 100), 0, false, false);
	EXPECT_NEAR(p.x, 200, 1e-9);
	EXPECT_NEAR(p.y, 50, 1e-9);
}

// The ellipse test returns a measure instead of a yes or no: 0 at the centre, 1 on the outline and
// more outside.
TEST(DrawTools, InsideTestsCountTheEdges)
{
	const CRect r(0, 0, 10, 10);
	EXPECT_TRUE(T::isInside(CPoint(10, 10), r));
	EXPECT_TRUE(T::isInside(CPoint(0, 0), r));
	EXPECT_FALSE(T::isInside(CPoint(10.01, 5), r));
	EXPECT_FLOAT_EQ(T::isPointInsideEllipse(CRect(0, 0, 20, 10), CPoint(20, 5)), 1.f);
	EXPECT_FLOAT_EQ(T::isPointInsideEllipse(CRect(0, 0, 20, 10), CPoint(10, 5)), 0.f);
	EXPECT_GT(T::isPointInsideEllipse(CRect(0, 0, 20, 10), CPoint(20, 10)), 1.f);
	// The slope is the horizontal distance over the vertical one, 4 / 2 = 2, not the usual
	// inverse.
	EXPECT_FLOAT_EQ(T::getSlope(CPoint(4, 2), CPoint(0, 0)), 2.f);
	EXPECT_EQ(T::normalize(1.5), 1.f);
	EXPECT_EQ(T::normalize(-0.2), 0.f);
	EXPECT_EQ(T::normalize(0.25), 0.25f);
}

TEST(DrawTools, AlphaTruncatesAndKeepsAboveOne)
{
	const CColor c(10, 20, 30, 200);
	EXPECT_EQ(T::alpha(c, 1.5), c);
	EXPECT_EQ(T::alpha(c, -2), CColor(10, 20, 30, 0));
	EXPECT_EQ(T::alpha(c, 0.5).alpha, 100);
	const CColor white(255, 255, 255, 255);
	// Percentages and the alpha expected from 255. The product is cut off, not rounded: 5 % gives
	// 12.75 and so 12, 70 % gives 178.5 and so 178.
	const int expected[][2] = {{5, 12},  {10, 25}, {15, 38},  {20, 51},
	                           {25, 63}, {30, 76}, {70, 178}, {80, 204}};
	for (const auto& e : expected)
		EXPECT_EQ(T::alpha(white, e[0] / 100.0).alpha, e[1]) << e[0];
}

// The scaled difference is truncated and then added to the first colour, so the order of the
// arguments matters: 0 + 127 = 127 one way, 255 - 127 = 128 the other. From 127 to 0 by 0.3 the
// step is 38.1, cut to 38, which leaves 89.
TEST(DrawTools, ChannelBlendTruncatesTowardTheFirst)
{
	const CColor black(0, 0, 0, 255), white(255, 255, 255, 255);
	EXPECT_EQ(T::cb(black, white, 0.5), CColor(127, 127, 127, 255));
	EXPECT_EQ(T::cb(white, black, 0.5), CColor(128, 128, 128, 255));
	EXPECT_EQ(T::cb(black, white, -1), black);
	EXPECT_EQ(T::cb(black, white, 2), white);
	EXPECT_EQ(T::cb(CColor(127, 127, 127, 255), black, 0.3), CColor(89, 89, 89, 255));
	// Red is the highest byte and alpha the lowest.
	EXPECT_EQ(T::getRGBA(0x11223344), CColor(0x11, 0x22, 0x33, 0x44));
}

// The function puts a space of its own after the prefix, hence two spaces where the prefix already
// ends in one. The packed form holds one part per byte: 0x02, 0x09, 0x05 and 0x11, which is 17.
TEST(DrawTools, VersionStringIsBounded)
{
	char out[64];
	T::makeVersionString("Latest Firmware: ", out, sizeof out, 2, 9, 5, 17, false);
	EXPECT_STREQ(out, "Latest Firmware:  2.9.5.17");
	T::makeVersionString("Latest Firmware: ", out, sizeof out, 2, 9, 5, 17, true);
	EXPECT_STREQ(out, "Latest Firmware:  2.9.5 build 17");
	char packed[64];
	T::makeVersionString("Latest Firmware: ", packed, sizeof packed, 0x02090511u, true);
	EXPECT_STREQ(packed, out);

	char small[8];
	// A mark in the last byte, so that the comparison below holds only if the function writes the
	// terminator there itself. The size passed includes it: 8 bytes hold 7 characters.
	small[7] = 'x';
	T::makeVersionString("Firmware", small, sizeof small, 1, 2, 3, 4, false);
	EXPECT_STREQ(small, "Firmwar");
}

// --- Tint toward a colour ---

double hueOf(const CColor& c)
{
	double h, s, l;
	c.toHSL(h, s, l);
	return h;
}

double saturationOf(const CColor& c)
{
	double h, s, l;
	c.toHSL(h, s, l);
	return s;
}

// Neighbouring channels may differ by one step, which leaves room for rounding on the way back
// from HSL to bytes.
bool isGrey(const CColor& c) { return std::abs(c.red - c.green) <= 1 && std::abs(c.green - c.blue) <= 1; }

struct TintCase
{
	const char* what;
	CColor n, g;
	bool grey;  // the result is grey
	double hue; // else its hue (degrees)
	int alpha;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of TintCase.
// Failures then show the name of the case.
void PrintTo(const TintCase& c, std::ostream* os) { *os << c.what; }

class TintTable : public testing::TestWithParam<TintCase>
{};

TEST_P(TintTable, TakesTheHueOfTheGivenColour)
{
	const TintCase& c = GetParam();
	const CColor t = T::tint(c.n, c.g);
	if (c.grey)
		EXPECT_TRUE(isGrey(t)) << int(t.red) << " " << int(t.green) << " " << int(t.blue);
	else
	{
		// Checked before the hue, since a grey has no meaningful hue to compare.
		EXPECT_FALSE(isGrey(t));
		EXPECT_NEAR(hueOf(t), c.hue, 2.0);
	}
	EXPECT_EQ(t.alpha, c.alpha);
}

// The grey results follow from multiplying the saturations: if either colour has saturation 0, so
// has the result. The hue 212.5 is that of (0, 117, 255): 240 - 60 * 117 / 255.
INSTANTIATE_TEST_SUITE_P(Colours, TintTable,
                         testing::Values(TintCase{"grey toward red stays grey", CColor(100, 100, 100, 255),
                                                  CColor(255, 0, 0, 255), true, 0, 255},
                                         TintCase{"grey toward blue stays grey", CColor(180, 180, 180, 200),
                                                  CColor(0, 0, 255, 255), true, 0, 200},
                                         TintCase{"red toward blue turns blue", CColor(220, 30, 30, 255),
                                                  CColor(0, 117, 255, 255), false, 212.5, 255},
                                         TintCase{"gold toward green turns green", CColor(200, 160, 40, 255),
                                                  CColor(0, 255, 0, 255), false, 120, 255},
                                         TintCase{"red toward white turns grey", CColor(220, 30, 30, 255),
                                                  CColor(255, 255, 255, 255), true, 0, 255},
                                         TintCase{"red toward black turns grey", CColor(220, 30, 30, 255),
                                                  CColor(0, 0, 0, 255), true, 0, 255},
                                         TintCase{"a translucent colour gives its alpha",
                                                  CColor(220, 30, 30, 255), CColor(0, 0, 255, 128), false,
                                                  240, 128},
                                         TintCase{"an opaque colour keeps the shape's alpha",
                                                  CColor(0, 0, 0, 46), CColor(0, 0, 255, 255), true, 0, 46}));

// The lightness of this grey is 100 / 255, about 0.392, and should rise to about 0.492. The
// tolerance is one step of an 8-bit channel.
TEST(DrawTools, TintTowardWhiteLightensGreyByATenth)
{
	double h, s, l;
	const CColor grey(100, 100, 100, 255);
	grey.toHSL(h, s, l);
	const CColor t = T::tint(grey, CColor(255, 255, 255, 255));
	double th, ts, tl;
	t.toHSL(th, ts, tl);
	EXPECT_NEAR(tl, l + 0.1, 1.0 / 255);
	EXPECT_EQ(saturationOf(t), 0);
}

// The second colour looks pale but has full HSL saturation, so the product keeps that of the red:
// (220 - 30) / (220 + 30) = 0.76.
TEST(DrawTools, TintMultipliesTheSaturations)
{
	const CColor pale(150, 150, 255, 255); // saturation 1 at lightness 0.8
	const CColor red(220, 30, 30, 255);
	const CColor t = T::tint(red, pale);
	EXPECT_NEAR(saturationOf(t), saturationOf(red) * saturationOf(pale), 0.02);
}

} // namespace
