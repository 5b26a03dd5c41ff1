// Path data to outline elements: the artwork's reader and the word mark's
// older reader.

#include "tests/toolkit/RecordingSink.h"

#include "toolkit/vector/SVGPathData.h"
#include "toolkit/vector/SVGSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

std::vector<PathElement> read(const std::string& data)
{
	RecordingSink sink;
	qvsvg::addPathData(sink, data.c_str());
	return sink.elements;
}

std::vector<PathElement> readOld(const std::string& data)
{
	RecordingSink sink;
	SVGSupport::addToSink(sink, data.c_str());
	return sink.elements;
}

struct DataCase
{
	const char* what;
	const char* data;
	std::vector<PathElement> expected;
};

void PrintTo(const DataCase& c, std::ostream* os) { *os << c.what; }

class PathDataTable : public testing::TestWithParam<DataCase>
{};

TEST_P(PathDataTable, ReadsIntoElements)
{
	EXPECT_EQ(read(GetParam().data), GetParam().expected) << GetParam().data;
}

INSTANTIATE_TEST_SUITE_P(
    Grammar, PathDataTable,
    testing::Values(
        DataCase{"relative lines, close returns to the subpath start",
                 "m 10,10 l 5,0 0,5 z l 1,1 ",
                 {M(10, 10), L(15, 10), L(15, 15), Z(), L(11, 11)}},
        DataCase{"pairs after the first of an m are lines", "m 10,10 5,0 ", {M(10, 10), L(15, 10)}},
        DataCase{"repeated M draws lines", "M 10 20 30 40 ", {M(10, 20), L(30, 40)}},
        DataCase{"a second M letter begins a new subpath", "M 10 20 M 30 40 ", {M(10, 20), M(30, 40)}},
        DataCase{"the last number needs a blank or a comma", "M 0 0 L 10 10", {M(0, 0)}},
        DataCase{"exponent with a minus", "M 0 0 h 8.94e-4 ", {M(0, 0), L(0.000894, 0)}},
        DataCase{"the plus of an exponent is skipped", "M 1e+2 0 ", {M(100, 0)}},
        DataCase{"upper-case E is skipped and ends no number", "M 1E2 3 ", {M(12, 3)}},
        DataCase{"tabs and line breaks end no number", "M 1\t2\n 3 ", {M(12, 3)}},
        DataCase{"a comma with no text gives 0", "M ,5 ", {M(0, 5)}},
        DataCase{"horizontal and vertical lines",
                 "M 1 2 H 5 V 7 v 1 h -2 ",
                 {M(1, 2), L(5, 2), L(5, 7), L(5, 8), L(3, 8)}},
        DataCase{"absolute cubic", "M 0 0 C 1 2 3 4 5 6 ", {M(0, 0), C(1, 2, 3, 4, 5, 6)}},
        DataCase{"relative cubics repeat from each end",
                 "m 1,1 c 1,0 1,1 2,2 1,0 1,1 2,2 ",
                 {M(1, 1), C(2, 1, 2, 2, 3, 3), C(4, 3, 4, 4, 5, 5)}},
        DataCase{"smooth cubic after a move starts at the current point",
                 "M 0 0 S 5 10 10 10 ",
                 {M(0, 0), C(0, 0, 5, 10, 10, 10)}},
        DataCase{"smooth cubic reflects the last second control",
                 "M 0 0 C 0 5 5 10 10 10 s 5 10 10 10 ",
                 {M(0, 0), C(0, 5, 5, 10, 10, 10), C(15, 10, 15, 20, 20, 20)}},
        DataCase{"quadratic as a cubic ending in its end point; t reflects its control",
                 "m 0,0 q 10,0 10,10 t 10,10 ",
                 {M(0, 0), C(10, 0, 10, 10, 10, 10), C(10, 20, 20, 20, 20, 20)}},
        DataCase{"t after a cubic takes the current point as control",
                 "m 0,0 c 0,5 5,10 10,10 t 10,0 ",
                 {M(0, 0), C(0, 5, 5, 10, 10, 10), C(10, 10, 20, 10, 20, 10)}},
        DataCase{"absolute quadratic", "M 0 0 Q 5 0 5 5 ", {M(0, 0), C(5, 0, 5, 5, 5, 5)}},
        DataCase{"relative move after a close starts from the subpath start",
                 "m 10,10 l 5,0 z m 1,1 ",
                 {M(10, 10), L(15, 10), Z(), M(11, 11)}},
        DataCase{"radius 0 arc is a line", "M 0 0 A 0 5 0 0 1 10 0 ", {M(0, 0), L(10, 0)}},
        DataCase{
            "an arc to the current point adds nothing", "M 0 0 a 5 5 0 0 1 0 0 l 1 1 ", {M(0, 0), L(1, 1)}},
        DataCase{"a trailing incomplete command is dropped", "M 0 0 L 1 1 C 1 2 3 ", {M(0, 0), L(1, 1)}}));

INSTANTIATE_TEST_SUITE_P(
    Malformed, PathDataTable,
    testing::Values(
        DataCase{"a letter without a blank before it still takes the last number",
                 "M10 20L30 40 ",
                 {M(10, 20), L(30, 40)}},
        DataCase{"a letter drops the numbers of an unfinished command", "M 10 L 5 5 ", {M(0, 0), L(5, 5)}},
        DataCase{"drawing before a move starts at the origin", "L 5 5 ", {M(0, 0), L(5, 5)}},
        DataCase{"numbers after a close belong to nothing", "M 0 0 L 1 1 z 5 5 ", {M(0, 0), L(1, 1), Z()}},
        DataCase{"upper-case T is not a command", "M 0 0 T 5 5 ", {M(0, 0), L(5, 5)}},
        DataCase{"bytes outside the grammar are skipped", "\xff\x80M 1 2 \x01", {M(1, 2)}},
        DataCase{"a number too large ends the outline", "M 0 0 L 1e999 0 L 5 5 ", {M(0, 0)}},
        DataCase{"a number too small reads as 0", "M 1e-999 2 ", {M(0, 2)}},
        DataCase{"a bare minus reads as 0", "M - 2 ", {M(0, 2)}},
        DataCase{"an arc radius beyond single precision ends the outline",
                 "M 0 0 A 1e300 1 0 0 1 5 5 L 1 1 ",
                 {M(0, 0)}}));

TEST(PathData, LongNumberTextIsCutAt39Characters)
{
	const std::string digits(60, '1');
	const auto elements = read("M " + digits + " 2 ");
	ASSERT_EQ(elements.size(), 1u);
	EXPECT_DOUBLE_EQ(elements[0].v[0], std::stod(std::string(39, '1')));
	EXPECT_EQ(elements[0].v[1], 2);
}

TEST(PathData, LengthBoundedFormReadsNoFurther)
{
	RecordingSink sink;
	const char data[] = {'M', ' ', '1', ' ', '2', ' ', 'L', ' ', '3', ' ', '4', ' '};
	qvsvg::addPathData(sink, data, 6);
	EXPECT_EQ(sink.elements, (std::vector<PathElement>{M(1, 2)}));
}

TEST(PathData, NullDataAddsNothing)
{
	RecordingSink sink;
	qvsvg::addPathData(sink, nullptr);
	EXPECT_TRUE(sink.elements.empty());
}

TEST(PathData, NumbersConvertIndependentOfTheProcessLocale)
{
	EXPECT_EQ(qvsvg::parseNumber("1.5", 3), 1.5);
	EXPECT_EQ(qvsvg::parseNumber("-.25", 4), -0.25);
	EXPECT_EQ(qvsvg::parseNumber("1.2.3", 5), 1.2);
	EXPECT_EQ(qvsvg::parseNumber("3e", 2), 3);
	EXPECT_EQ(qvsvg::parseNumber("", 0), 0);
	EXPECT_TRUE(std::isinf(qvsvg::parseNumber("-1e999", 6)));
}

TEST(PathData, VectorAngleCountsCounterClockwiseFromU)
{
	EXPECT_NEAR(qvsvg::vectorAngle(1, 0, 0, 1), 1.5707963267948966, 1e-12);
	EXPECT_NEAR(qvsvg::vectorAngle(0, 1, 1, 0), qvsvg::kTwoPi - 1.5707963267948966, 1e-12);
	EXPECT_EQ(qvsvg::vectorAngle(1, 1, 1, 1), 0);
}

// --- Arcs ---

struct ArcCase
{
	const char* what;
	const char* data;
	double cx, cy, radius; // the circle every point must lie on
	size_t segments;       // 0: not checked
	int side;              // -1: the inner ends lie above the line y = cy, +1 below, 0 not checked
};

void PrintTo(const ArcCase& c, std::ostream* os) { *os << c.what; }

class ArcTable : public testing::TestWithParam<ArcCase>
{};

TEST_P(ArcTable, SplitsIntoQuarterTurnCubicsOnTheCircle)
{
	const ArcCase& c = GetParam();
	const auto elements = read(c.data);
	if (c.segments)
		ASSERT_EQ(elements.size(), c.segments + 1) << c.data;
	else
		ASSERT_GE(elements.size(), 3u) << c.data;
	double px = elements[0].v[0], py = elements[0].v[1];
	for (size_t i = 1; i < elements.size(); ++i)
	{
		const PathElement& e = elements[i];
		ASSERT_EQ(e.kind, 'C');
		EXPECT_NEAR(std::hypot(e.v[4] - c.cx, e.v[5] - c.cy), c.radius, 1e-6);
		// The cubic's middle lies on the circle too (within the error of a
		// quarter-turn approximation).
		const double mx = (px + 3 * e.v[0] + 3 * e.v[2] + e.v[4]) / 8;
		const double my = (py + 3 * e.v[1] + 3 * e.v[3] + e.v[5]) / 8;
		EXPECT_NEAR(std::hypot(mx - c.cx, my - c.cy), c.radius, c.radius * 3e-4);
		if (c.side != 0 && i + 1 < elements.size())
		{
			EXPECT_GT(c.side * (e.v[5] - c.cy), 0) << "segment " << i;
		}
		px = e.v[4];
		py = e.v[5];
	}
}

INSTANTIATE_TEST_SUITE_P(
    Arcs, ArcTable,
    testing::Values(
        // The sweep comes out a hair above pi, so a half circle is three cubics.
        ArcCase{"half circle above the chord, clockwise on screen", "m 0,0 a 5,5 0 0 1 10,0 ", 5, 0, 5, 3,
                -1},
        ArcCase{"sweep flag 0 goes below the chord", "m 0,0 a 5,5 0 0 0 10,0 ", 5, 0, 5, 3, 1},
        ArcCase{"an exact quarter turn is two cubics", "M 0 0 A 10 10 0 0 1 10 10 ", 0, 10, 10, 2, 0},
        ArcCase{"radius too small is enlarged to a half circle", "M 0 0 A 1 1 0 0 1 10 0 ", 5, 0, 5, 3, -1},
        ArcCase{"large arc takes the long way", "M 0 0 A 10 10 0 1 1 10 0 ", 5, -8.660254037844386, 10, 4, 0},
        ArcCase{"rotation of a circle changes nothing", "m 0,0 a 5,5 45 0 1 10,0 ", 5, 0, 5, 0, -1}));

TEST(PathData, HalfCircleRunsThroughTheTopOfTheCircle)
{
	const auto elements = read("m 0,0 a 5,5 0 0 1 10,0 ");
	ASSERT_EQ(elements.size(), 4u);
	EXPECT_NEAR(elements.back().v[4], 10, 1e-9);
	EXPECT_NEAR(elements.back().v[5], 0, 1e-9);
	// Segments of pi/3 from the angle pi: ends at 4pi/3 and 5pi/3.
	EXPECT_NEAR(elements[1].v[4], 5 + 5 * std::cos(4 * M_PI / 3), 1e-9);
	EXPECT_NEAR(elements[1].v[5], 5 * std::sin(4 * M_PI / 3), 1e-9);
}

TEST(PathData, EllipticalArcKeepsItsRadii)
{
	// Quarter of an ellipse with rx 20, ry 10 from its right end to its bottom.
	const auto elements = read("M 20 0 A 20 10 0 0 1 0 10 ");
	ASSERT_GE(elements.size(), 2u);
	const PathElement& last = elements.back();
	EXPECT_NEAR(last.v[4], 0, 1e-9);
	EXPECT_NEAR(last.v[5], 10, 1e-9);
	// The first control leaves the start straight down (the tangent there).
	EXPECT_NEAR(elements[1].v[0], 20, 1e-9);
	EXPECT_GT(elements[1].v[1], 0);
}

// --- The word mark's reader ---

TEST(SVGSupport, ReadsPairsIntoPoints)
{
	EXPECT_EQ(readOld("m 10,10 5,0 0,5 z "),
	          (std::vector<PathElement>{M(10, 10), L(15, 10), L(15, 15), Z()}));
	EXPECT_EQ(readOld("M 0,0 C 0,5 5,10 10,10 "),
	          (std::vector<PathElement>{M(0, 0), C(0, 5, 5, 10, 10, 10)}));
	EXPECT_EQ(readOld("M 0,0 C 0,5 5,10 "), (std::vector<PathElement>{M(0, 0)}));
	EXPECT_EQ(readOld("m 1,1 c 1,0 1,1 2,2 "), (std::vector<PathElement>{M(1, 1), C(2, 1, 2, 2, 3, 3)}));
	EXPECT_EQ(readOld("M 1,2 L 3,4 l 1,1 "), (std::vector<PathElement>{M(1, 2), L(3, 4), L(4, 5)}));
}

TEST(SVGSupport, BlankWithoutPendingXKeepsTheNumberText)
{
	EXPECT_EQ(readOld("m 0,0 7 "), (std::vector<PathElement>{M(0, 0)}));
	// The 7 stays and becomes the start of the next x.
	EXPECT_EQ(readOld("m 0,0 7 1,2 "), (std::vector<PathElement>{M(0, 0), L(71, 2)}));
}

TEST(SVGSupport, ReadsExponents)
{
	const auto elements = readOld("M 1.43e-5,0 ");
	ASSERT_EQ(elements.size(), 1u);
	EXPECT_DOUBLE_EQ(elements[0].v[0], 0.0000143);
}

TEST(SVGSupport, PointsBeyondTheTableAreNotAdded)
{
	std::string data = "M 0,0 ";
	for (int i = 0; i < 700; ++i)
		data += "1,0 ";
	data += "z ";
	const auto elements = readOld(data);
	ASSERT_EQ(elements.size(), SVGSupport::kMaxPoints);
	EXPECT_EQ(elements.back(), L(1, 0));
}

TEST(SVGSupport, LongNumbersAreCut)
{
	const auto elements = readOld("M " + std::string(40, '2') + ",1 ");
	ASSERT_EQ(elements.size(), 1u);
	EXPECT_DOUBLE_EQ(elements[0].v[0], std::stod(std::string(SVGSupport::kMaxNumberText, '2')));
}

TEST(SVGSupport, CenterPathTransformFitsAndCentres)
{
	VSTGUI::CGraphicsTransform t;
	EXPECT_EQ(SVGSupport::centerPathTransform(&t, VSTGUI::CRect(0, 0, 100, 50), VSTGUI::CRect(0, 0, 200, 200),
	                                          0, 0),
	          2.f);
	VSTGUI::CPoint origin(0, 0);
	t.transform(origin);
	EXPECT_EQ(origin, VSTGUI::CPoint(0, 50));
	VSTGUI::CPoint corner(100, 50);
	t.transform(corner);
	EXPECT_EQ(corner, VSTGUI::CPoint(200, 150));
}

TEST(SVGSupport, CenterPathTransformComposesWithTheGivenTransform)
{
	VSTGUI::CGraphicsTransform t(1, 0, 0, 1, 10, 0);
	SVGSupport::centerPathTransform(&t, VSTGUI::CRect(0, 0, 100, 50), VSTGUI::CRect(0, 0, 200, 200), 1, 2);
	EXPECT_EQ(t, VSTGUI::CGraphicsTransform(2, 0, 0, 2, 21, 52));
}

} // namespace
