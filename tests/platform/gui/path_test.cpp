// Graphics paths: recorded elements, exact bounds over curves and arcs.
#include "tests/platform/gui/GuiTestSupport.h"

#include <cmath>

namespace nbtest {
namespace {

// Builds paths through the add calls of CGraphicsPath and compares what the path reports with
// results worked out by hand: bounds, current position, recorded elements and hits. Boxes go
// through expectRect, which allows each edge a small error because extrema and arc ends are
// floating-point results. Angles are in degrees from the positive x axis and grow clockwise on
// screen, since y points down.
void expectRect(const CRect& actual, const CRect& expected, double eps = 1e-6)
{
	EXPECT_NEAR(actual.left, expected.left, eps);
	EXPECT_NEAR(actual.top, expected.top, eps);
	EXPECT_NEAR(actual.right, expected.right, eps);
	EXPECT_NEAR(actual.bottom, expected.bottom, eps);
}

constexpr double kS = 35.35533905932738; // 50 * sin 45°

TEST(PathBounds, TightOverCurvesAndArcs)
{
	// An arc's box covers its sweep only. From 45 to 135 clockwise it passes the lowest point, so
	// y runs from 50 + kS to 100; counter-clockwise it covers the other 270 degrees and touches
	// the left, top and right edges instead.
	struct Case
	{
		const char* name;
		std::function<void(CGraphicsPath&)> build;
		CRect expected;
	} cases[] = {
	    {"empty path", [](CGraphicsPath&) {}, CRect(0, 0, 0, 0)},
	    {"cubic bulges to 3/4 of its control points",
	     [](CGraphicsPath& p) {
		     p.beginSubpath(CPoint(0, 0));
		     // Here y(t) = 300t(1 - t), which peaks at t = 0.5 with 75; a box of the control
		     // points would give 100.
		     p.addBezierCurve(CPoint(0, 100), CPoint(100, 100), CPoint(100, 0));
	     },
	     CRect(0, 0, 100, 75)},
	    {"cubic with an extremum in x",
	     [](CGraphicsPath& p) {
		     p.beginSubpath(CPoint(0, 0));
		     // The same in x: 240t(1 - t) peaks at 60, while y only rises, from 0 to 100.
		     p.addBezierCurve(CPoint(80, 10), CPoint(80, 90), CPoint(0, 100));
	     },
	     CRect(0, 0, 60, 100)},
	    {"quarter arc", [](CGraphicsPath& p) { p.addArc(CRect(0, 0, 100, 100), 0, 90, true); },
	     CRect(50, 50, 100, 100)},
	    {"arc through 90 degrees", [](CGraphicsPath& p) { p.addArc(CRect(0, 0, 100, 100), 45, 135, true); },
	     CRect(50 - kS, 50 + kS, 50 + kS, 100)},
	    {"counter-clockwise arc goes the long way",
	     [](CGraphicsPath& p) { p.addArc(CRect(0, 0, 100, 100), 45, 135, false); },
	     CRect(0, 0, 100, 50 + kS)},
	    {"elliptical quarter arc", [](CGraphicsPath& p) { p.addArc(CRect(0, 0, 200, 100), 0, 90, true); },
	     CRect(100, 50, 200, 100)},
	    {"arc joined to the current point",
	     [](CGraphicsPath& p) {
		     p.beginSubpath(CPoint(0, 0));
		     // The arc starts at (100, 50), and a line from (0, 0) leads to it. Without that line
		     // the box would begin at x = 100.
		     p.addArc(CRect(100, 0, 200, 100), 180, 270, true);
	     },
	     CRect(0, 0, 150, 50)},
	    {"ellipse", [](CGraphicsPath& p) { p.addEllipse(CRect(10, 20, 110, 70)); }, CRect(10, 20, 110, 70)},
	    {"round rect", [](CGraphicsPath& p) { p.addRoundRect(CRect(0, 0, 100, 50), 10); },
	     CRect(0, 0, 100, 50)},
	    {"unnormalised rect", [](CGraphicsPath& p) { p.addRect(CRect(30, 40, 10, 20)); },
	     CRect(10, 20, 30, 40)},
	    {"lines",
	     [](CGraphicsPath& p) {
		     p.beginSubpath(CPoint(10, 10));
		     p.addLine(CPoint(20, 5));
		     p.closeSubpath();
	     },
	     CRect(10, 5, 20, 10)},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		CGraphicsPath path;
		c.build(path);
		expectRect(path.getBoundingBox(), c.expected);
	}
}

TEST(PathBounds, EllipticalArcAnglesArePolar)
{
	CGraphicsPath path;
	path.addArc(CRect(0, 0, 200, 100), 0, 45, true);
	// The end lies on the 45° ray from the centre.
	const CPoint end = path.getCurrentPosition();
	EXPECT_NEAR(end.x - 100, end.y - 50, 1e-9);
	// With radii 100 and 50, a point at equal distances d from the centre satisfies d²/100² +
	// d²/50² = 1, so d = 100/√5, about 44.7. Using 45° as the ellipse's parameter would end at
	// offsets 70.7 and 35.4, off the ray.
	EXPECT_NEAR(end.x, 100 + 100 / std::sqrt(5.) * 1, 1e-9);
}

TEST(Path, RoundRectStartsAtTheTopRightAndRunsClockwise)
{
	CGraphicsPath path;
	path.addRoundRect(CRect(0, 0, 100, 50), 10);
	const auto& e = path.getElements();
	// A start, four corner arcs and a close. The straight sides have no elements of their own, as
	// each arc is joined to the point before it.
	ASSERT_EQ(e.size(), 6u);
	EXPECT_EQ(e[0].type, CGraphicsPath::Element::kBeginSubpath);
	EXPECT_EQ(e[0].point, CPoint(90, 0));
	for (int i = 1; i <= 4; ++i)
	{
		EXPECT_EQ(e[i].type, CGraphicsPath::Element::kArc);
		EXPECT_TRUE(e[i].clockwise);
		// Gives 270, 0, 90 and 180: the angles are kept below 360 instead of running on to 540.
		EXPECT_EQ(e[i].startAngle, 270 + 90 * (i - 1) - (i > 1 ? 360 : 0));
	}
	EXPECT_EQ(e[5].type, CGraphicsPath::Element::kCloseSubpath);

	CGraphicsPath plain;
	// A radius of zero is recorded as one plain rectangle, not as four empty arcs.
	plain.addRoundRect(CRect(0, 0, 10, 10), 0);
	ASSERT_EQ(plain.getElements().size(), 1u);
	EXPECT_EQ(plain.getElements()[0].type, CGraphicsPath::Element::kRect);
}

TEST(Path, NonFiniteElementsAreDropped)
{
	const double nan = std::nan("");
	CGraphicsPath path;
	path.beginSubpath(CPoint(nan, 0));
	path.addLine(CPoint(1, INFINITY));
	path.addBezierCurve(CPoint(0, 0), CPoint(nan, 0), CPoint(1, 1));
	path.addArc(CRect(0, 0, 10, 10), nan, 90, true);
	path.addEllipse(CRect(0, 0, nan, 10));
	path.addRoundRect(CRect(0, 0, 10, 10), nan);
	// One bad number drops the whole element, even where the other points are finite, as in the
	// curve.
	EXPECT_TRUE(path.isEmpty());
}

TEST(Path, HitTestFollowsTheFillRuleAndTheTransform)
{
	CGraphicsPath ring;
	ring.addEllipse(CRect(0, 0, 100, 100));
	ring.addEllipse(CRect(25, 25, 75, 75));
	// The second argument selects the even-odd rule. The centre lies inside both ellipses, which
	// run the same way: it is filled by winding, but a hole when crossings are counted.
	EXPECT_TRUE(ring.hitTest(CPoint(50, 50), false));
	EXPECT_FALSE(ring.hitTest(CPoint(50, 50), true));
	EXPECT_TRUE(ring.hitTest(CPoint(10, 50), true));
	// Inside the bounding box but outside the circle, so a test of the box alone would fail here.
	EXPECT_FALSE(ring.hitTest(CPoint(2, 2), false));

	CGraphicsTransform shift;
	shift.translate(200, 0);
	// The transform moves the path, not the point: the shifted ring has its centre at (250, 50).
	EXPECT_TRUE(ring.hitTest(CPoint(250, 50), false, &shift));
	EXPECT_FALSE(ring.hitTest(CPoint(50, 50), false, &shift));
}

TEST(Path, AddPathWithARotationKeepsTheGeometry)
{
	CGraphicsPath circle;
	circle.addEllipse(CRect(-10, -10, 10, 10));
	CGraphicsPath turned;
	CGraphicsTransform t;
	// The turn comes first, while the circle is still centred on the origin. In the other order it
	// would swing the centre away from (50, 60).
	t.rotate(33).translate(50, 60);
	turned.addPath(circle, &t);
	// A circle turned about its centre keeps its box (up to the cubic fit).
	expectRect(turned.getBoundingBox(), CRect(40, 50, 60, 70), 0.01);
}

TEST(Path, CreateGradientMakesTwoStops)
{
	CGraphicsPath path;
	auto g = owned(path.createGradient(0.2, 0.8, kRedCColor, kBlueCColor));
	ASSERT_TRUE(g);
	// createGradient hands its one reference to the caller, and owned takes it over without adding
	// another.
	EXPECT_EQ(g->getNbReference(), 1);
	const auto& stops = g->getColorStops();
	ASSERT_EQ(stops.size(), 2u);
	// The stops are ordered by position, so the first is the start colour.
	EXPECT_EQ(stops.begin()->first, 0.2);
	EXPECT_EQ(stops.begin()->second, kRedCColor);
	EXPECT_EQ(stops.rbegin()->first, 0.8);
}

} // namespace
} // namespace nbtest
