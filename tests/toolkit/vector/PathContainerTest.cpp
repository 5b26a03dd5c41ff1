// The vector path container: building, bounds, layers, gradients, drawing
// and artwork sets.

#include "tests/toolkit/TestArtwork.h"

#include "toolkit/draw/QVDrawTools.h"
#include "toolkit/vector/QVPathContainerSet.h"

#include "tests/toolkit/Printers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace VSTGUI;

namespace {

const CColor kNoColour(255, 255, 255, 0);
const char* kSquare = "M 0 0 L 100 0 L 100 100 L 0 100 Z ";

void expectRectNear(const CRect& a, const CRect& b, double tolerance = 1e-9)
{
	EXPECT_NEAR(a.left, b.left, tolerance);
	EXPECT_NEAR(a.top, b.top, tolerance);
	EXPECT_NEAR(a.right, b.right, tolerance);
	EXPECT_NEAR(a.bottom, b.bottom, tolerance);
}

void expectColourNear(const CColor& got, const CColor& want, int tolerance = 2)
{
	EXPECT_NEAR(got.red, want.red, tolerance);
	EXPECT_NEAR(got.green, want.green, tolerance);
	EXPECT_NEAR(got.blue, want.blue, tolerance);
	EXPECT_NEAR(got.alpha, want.alpha, tolerance);
}

// --- Filling ---

TEST(PathContainer, PathDataReachesTheGraphicsPath)
{
	CGraphicsPath path;
	QVPathContainer::addSVGPath(&path, "m 0,0 a 5,5 0 0 1 10,0 z ");
	const auto& elements = path.getElements();
	ASSERT_EQ(elements.size(), 5u);
	EXPECT_EQ(elements[0].type, CGraphicsPath::Element::kBeginSubpath);
	for (int i = 1; i <= 3; ++i)
		EXPECT_EQ(elements[i].type, CGraphicsPath::Element::kBezierCurve);
	EXPECT_EQ(elements[4].type, CGraphicsPath::Element::kCloseSubpath);

	CGraphicsPath ellipse;
	QVPathContainer::addSVGEllipse(&ellipse, 10, 20, 5, 3);
	ASSERT_EQ(ellipse.getElements().size(), 1u);
	EXPECT_EQ(ellipse.getElements()[0].type, CGraphicsPath::Element::kEllipse);
	EXPECT_EQ(ellipse.getElements()[0].rect, CRect(5, 17, 15, 23));

	QVPathContainer::addSVGPath(nullptr, "M 0 0 ");
	QVPathContainer::addSVGPath(&ellipse, nullptr);
	EXPECT_EQ(ellipse.getElements().size(), 1u);
}

TEST(PathContainer, DrawArcAddsRelativeOrAbsoluteArcs)
{
	CGraphicsPath path;
	path.beginSubpath(CPoint(10, 10));
	const double relative[7] = {5, 5, 0, 0, 1, 10, 0};
	QVPathContainer::drawArc(&path, relative, CPoint(10, 10), false);
	ASSERT_EQ(path.getElements().size(), 4u);
	EXPECT_NEAR(path.getElements().back().point.x, 20, 1e-9);
	EXPECT_NEAR(path.getElements().back().point.y, 10, 1e-9);
	const double absolute[7] = {5, 5, 0, 0, 1, 10, 0};
	QVPathContainer::drawArc(&path, absolute, CPoint(20, 10), true);
	EXPECT_NEAR(path.getElements().back().point.x, 10, 1e-9);
	EXPECT_NEAR(QVPathContainer::CalculateVectorAngle(1, 0, -1, 0), M_PI, 1e-12);
}

TEST(PathContainer, NamesAreCopiedAndCutToTheirFields)
{
	const std::string longName(60, 'k');
	TestArtwork art({{kSquare, 0xFF0000FF, longName.c_str(), longName.c_str(), longName.c_str()}});
	Canvas canvas(10, 10);
	art.buildPaths(canvas.get());
	const QVPathNode& node = art.getPaths().at(0);
	EXPECT_EQ(std::string(node.id), std::string(31, 'k'));
	EXPECT_EQ(std::string(node.label), std::string(31, 'k'));
	EXPECT_EQ(std::string(node.gradient), std::string(35, 'k'));
	EXPECT_EQ(node.colour, CColor(255, 0, 0, 255));
}

TEST(PathContainer, GradientsKeepTheirArgumentOrder)
{
	QVMatrix shear;
	shear.a = 2;
	shear.d = 0.5f;
	shear.e = 7;
	TestArtwork art({{kSquare, 0xFF0000FF}},
	                {{"lin", false, 0xFF0000FF, 0x0000FFFF, {1, 2, 3, 4}, shear},
	                 {"rad", true, 0x000000FF, 0xFFFFFFFF, {10, 20, 5, 1, 2}, shear}});
	Canvas canvas(10, 10);
	art.buildPaths(canvas.get());
	const QVGradientNode* lin = art.getQVGradient("lin");
	ASSERT_NE(lin, nullptr);
	EXPECT_EQ(lin->kind, QVGradientNode::kLinear);
	EXPECT_EQ(lin->x1, 1);
	EXPECT_EQ(lin->x2, 2);
	EXPECT_EQ(lin->y1, 3);
	EXPECT_EQ(lin->y2, 4);
	EXPECT_EQ(lin->matrix.a, 1); // a linear gradient does not keep its matrix
	EXPECT_EQ(lin->matrix.e, 0);
	const QVGradientNode* rad = art.getQVGradient("rad");
	ASSERT_NE(rad, nullptr);
	EXPECT_EQ(rad->kind, QVGradientNode::kRadial);
	EXPECT_EQ(rad->cx, 10);
	EXPECT_EQ(rad->r, 5);
	EXPECT_EQ(rad->dy, 2);
	EXPECT_EQ(rad->matrix.a, 2);
	EXPECT_EQ(rad->matrix.d, 0.5f);
	EXPECT_EQ(art.getQVGradient("none"), nullptr);
	EXPECT_EQ(art.getQVGradient(nullptr), nullptr);
}

TEST(PathContainer, LayersCountMatchingIdsFromZero)
{
	TestArtwork art({{kSquare, 0x000001FF, "K"},
	                 {kSquare, 0x000002FF, "X"},
	                 {kSquare, 0x000003FF, "K", "second"},
	                 {kSquare, 0x000004FF}});
	Canvas canvas(10, 10);
	art.buildPaths(canvas.get());
	ASSERT_NE(art.getLayer("K", 1), nullptr);
	EXPECT_STREQ(art.getLayer("K", 1)->label, "second");
	EXPECT_EQ(art.getLayer("K", 2), nullptr);
	EXPECT_EQ(art.getLayer(nullptr, 0), nullptr);
	EXPECT_EQ(art.getLayer("k", 0), nullptr);
	ASSERT_NE(art.getLayer("", 0), nullptr);
	EXPECT_EQ(art.getLayer("", 0)->colour.blue, 4);
}

// --- Bounds ---

struct BoundsCase
{
	const char* what;
	std::vector<TestShape> shapes;
	CRect expected;
};

void PrintTo(const BoundsCase& c, std::ostream* os) { *os << c.what; }

class Bounds : public testing::TestWithParam<BoundsCase>
{};

TEST_P(Bounds, AreTheTightUnionOfTheShapes)
{
	TestArtwork art(GetParam().shapes);
	Canvas canvas(10, 10);
	// Arcs are cubic approximations: their extremes lie within 1e-4.
	expectRectNear(art.getBounds(canvas.get()), GetParam().expected, 1e-4);
	EXPECT_EQ(art.builds, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, Bounds,
    testing::Values(BoundsCase{"a curve's extremum, not its control points",
                               {{"M 0 0 C 0 -10 10 -10 10 0 Z ", 0xFF0000FF}},
                               CRect(0, -7.5, 10, 0)},
                    BoundsCase{
                        "an arc's box", {{"M 0 0 a 5 5 0 0 1 10 0 ", 0xFF0000FF}}, CRect(0, -5, 10, 0)},
                    BoundsCase{"transparent shapes count",
                               {{kSquare, 0xFF0000FF}, {"M 120 130 L 150 110 ", 0x00000000}},
                               CRect(0, 0, 150, 130)},
                    BoundsCase{"negative coordinates, never reaching to the origin",
                               {{"M -30 -20 L -10 -5 ", 0xFF0000FF}},
                               CRect(-30, -20, -10, -5)},
                    BoundsCase{"a shape without elements has no place",
                               {{"junk", 0xFF0000FF}, {"M 10 10 L 20 20 ", 0xFF0000FF}},
                               CRect(10, 10, 20, 20)},
                    BoundsCase{"an ellipse",
                               {{nullptr, 0xFF0000FF, nullptr, nullptr, nullptr, {50, 40, 10, 5}}},
                               CRect(40, 35, 60, 45)},
                    BoundsCase{"an artwork that adds nothing", {}, CRect(0, 0, 0, 0)}));

TEST(PathContainer, BoundsWithoutAContextBuildNothing)
{
	TestArtwork art({{kSquare, 0xFF0000FF}});
	EXPECT_EQ(art.getBounds(nullptr), CRect());
	EXPECT_EQ(art.builds, 0);
	EXPECT_FALSE(art.isBuilt());
}

class ReentrantArtwork : public TestArtwork
{
public:
	ReentrantArtwork() : TestArtwork({{kSquare, 0xFF0000FF}}) {}
	void buildPaths(CDrawContext* context) override
	{
		seenDuringBuild = getBounds(context);
		TestArtwork::buildPaths(context);
	}
	CRect seenDuringBuild{1, 1, 1, 1};
};

TEST(PathContainer, BoundsDuringTheBuildAreEmptyAndBuildNoSecondTime)
{
	ReentrantArtwork art;
	Canvas canvas(10, 10);
	EXPECT_EQ(art.getBounds(canvas.get()), CRect(0, 0, 100, 100));
	EXPECT_EQ(art.seenDuringBuild, CRect());
	EXPECT_EQ(art.builds, 1);
	EXPECT_FALSE(art.isBuilding());
}

// --- Building on demand ---

TEST(PathContainer, DrawingUnbuiltArtworkRequestsIt)
{
	TestArtwork art({{kSquare, 0xFF0000FF}});
	Canvas canvas(10, 10);
	EXPECT_FALSE(art.handleRender(canvas.get(), true)); // nobody asked for it
	EXPECT_EQ(art.builds, 0);
	EXPECT_FALSE(art.draw(canvas.get(), CRect(0, 0, 10, 10), 3, kNoColour, false, 0));
	EXPECT_TRUE(art.isRequested());
	EXPECT_EQ(art.builds, 0);
	EXPECT_TRUE(art.handleRender(canvas.get(), true));
	EXPECT_TRUE(art.isBuilt());
	EXPECT_FALSE(art.handleRender(canvas.get(), true));
	EXPECT_FALSE(art.handleRender(canvas.get(), false));
	EXPECT_TRUE(art.draw(canvas.get(), CRect(0, 0, 10, 10), 3, kNoColour, false, 0));
}

TEST(PathContainer, HandleRenderWithoutRequestBuildsAnyUnbuiltArtwork)
{
	TestArtwork art({{kSquare, 0xFF0000FF}});
	Canvas canvas(10, 10);
	EXPECT_TRUE(art.handleRender(canvas.get(), false));
	EXPECT_TRUE(art.ready());
	art.setEnabled(false);
	EXPECT_FALSE(art.ready());
}

// --- Placement ---

struct TransformCase
{
	CRect dest;
	int align;
	double dx, dy;
};

class Transform : public testing::TestWithParam<TransformCase>
{};

TEST_P(Transform, FitsWithKeptAspectAndPlacesByCode)
{
	CGraphicsTransform t;
	const float s = QVPathContainer::createTransform(&t, CRect(0, 0, 100, 100), GetParam().dest, 0, 0,
	                                                 GetParam().align, 0, GetParam().dest.getCenter());
	EXPECT_EQ(s, 1.f);
	EXPECT_NEAR(t.dx, GetParam().dx, 1e-9);
	EXPECT_NEAR(t.dy, GetParam().dy, 1e-9);
	EXPECT_NEAR(t.m11, 1, 1e-12);
	EXPECT_NEAR(t.m12, 0, 1e-12);
}

const CRect kWide(0, 0, 300, 100), kTall(0, 0, 100, 300);
INSTANTIATE_TEST_SUITE_P(Codes, Transform,
                         testing::Values(TransformCase{kWide, 0, 100, 0}, TransformCase{kWide, 3, 100, 0},
                                         TransformCase{kWide, 10, 100, 0}, TransformCase{kWide, 4, 0, 0},
                                         TransformCase{kTall, 3, 0, 100}, TransformCase{kTall, 4, 0, 100},
                                         TransformCase{kTall, 10, 0, 200}, TransformCase{kTall, 0, 0, 100}));

TEST(PathContainer, TransformTurnsClockwiseAboutTheCentre)
{
	CGraphicsTransform t;
	QVPathContainer::createTransform(&t, CRect(0, 0, 100, 100), CRect(0, 0, 100, 100), 0, 0, 3, 90,
	                                 CPoint(50, 50));
	CPoint p(100, 50);
	t.transform(p);
	EXPECT_NEAR(p.x, 50, 1e-9);
	EXPECT_NEAR(p.y, 100, 1e-9);
}

TEST(PathContainer, TransformScalesBySmallerRatioAndOffsets)
{
	CGraphicsTransform t;
	const float s = QVPathContainer::createTransform(&t, CRect(10, 10, 30, 20), CRect(0, 0, 100, 100), 5, -5,
	                                                 3, 0, CPoint(50, 50));
	EXPECT_EQ(s, 5.f);
	CPoint p(10, 10);
	t.transform(p);
	EXPECT_NEAR(p.x, 5, 1e-9);
	EXPECT_NEAR(p.y, 20, 1e-9);
}

struct PlaceCase
{
	CRect dest;
	int align;
	CRect placed;
};

class Placement : public testing::TestWithParam<PlaceCase>
{};

TEST_P(Placement, DrawsWhereTheOutRectSays)
{
	TestArtwork art({{kSquare, 0xFF0000FF}});
	const CRect dest = GetParam().dest;
	Canvas canvas(static_cast<int>(dest.right), static_cast<int>(dest.bottom));
	art.buildPaths(canvas.get());
	CRect drawn;
	ASSERT_TRUE(
	    art.draw(canvas.get(), dest, GetParam().align, kNoColour, false, 0, CRect(), 0, CPoint(), 0, &drawn));
	expectRectNear(drawn, GetParam().placed);
	const CPoint inside = drawn.getCenter();
	expectColourNear(canvas.pixel(static_cast<int>(inside.x), static_cast<int>(inside.y)),
	                 CColor(255, 0, 0, 255));
	// Outside the placed square nothing is drawn.
	for (const CPoint& p : {CPoint(5, 5), CPoint(dest.right - 5, dest.bottom - 5)})
	{
		if (!drawn.pointInside(p))
		{
			EXPECT_EQ(canvas.pixel(static_cast<int>(p.x), static_cast<int>(p.y)).alpha, 0)
			    << p.x << "," << p.y;
		}
	}
}

INSTANTIATE_TEST_SUITE_P(Codes, Placement,
                         testing::Values(PlaceCase{kWide, 0, CRect(100, 0, 200, 100)},
                                         PlaceCase{kWide, 3, CRect(100, 0, 200, 100)},
                                         PlaceCase{kWide, 10, CRect(100, 0, 200, 100)},
                                         PlaceCase{kWide, 4, CRect(0, 0, 100, 100)},
                                         PlaceCase{kTall, 3, CRect(0, 100, 100, 200)},
                                         PlaceCase{kTall, 4, CRect(0, 100, 100, 200)},
                                         PlaceCase{kTall, 10, CRect(0, 200, 100, 300)},
                                         PlaceCase{kTall, 12, CRect(0, 100, 100, 200)}));

TEST(PathContainer, RotationTurnsThePictureAboutTheDestinationCentre)
{
	// A transparent frame with a block at the middle of its right edge.
	TestArtwork art({{kSquare, 0x00000000}, {"M 80 40 L 100 40 L 100 60 L 80 60 Z ", 0xFF0000FF}});
	Canvas canvas(100, 100);
	art.buildPaths(canvas.get());
	ASSERT_TRUE(art.draw(canvas.get(), CRect(0, 0, 100, 100), 3, kNoColour, false, 0, CRect(), 90));
	EXPECT_EQ(canvas.pixel(50, 90).red, 255);
	EXPECT_EQ(canvas.pixel(90, 50).alpha, 0);
}

TEST(PathContainer, SourceRectSelectsThePartToFit)
{
	TestArtwork art({{kSquare, 0xFF0000FF}, {"M 0 0 L 50 0 L 50 50 L 0 50 Z ", 0x0000FFFF}});
	Canvas canvas(100, 100);
	art.buildPaths(canvas.get());
	ASSERT_TRUE(art.draw(canvas.get(), CRect(0, 0, 100, 100), 3, kNoColour, false, 0, CRect(0, 0, 50, 50)));
	expectColourNear(canvas.pixel(90, 90), CColor(0, 0, 255, 255));
}

// --- Colour modes ---

struct ModeCase
{
	const char* what;
	int mode;
	CColor given;
	float dim;
	CColor left, right; // pixels of the first and the second shape
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.what; }

class ColourModes : public testing::TestWithParam<ModeCase>
{};

TEST_P(ColourModes, ChooseTheFillPerShape)
{
	const ModeCase& c = GetParam();
	TestArtwork art({{"M 0 0 L 50 0 L 50 100 L 0 100 Z ", 0x00FF00FF},
	                 {"M 50 0 L 100 0 L 100 100 L 50 100 Z ", 0x0000FFC8}});
	Canvas canvas(100, 100);
	art.buildPaths(canvas.get());
	ASSERT_TRUE(art.draw(canvas.get(), CRect(0, 0, 100, 100), 3, c.given, false, c.mode, CRect(), 0, CPoint(),
	                     c.dim));
	// Premultiplied pixels lose colour precision at low alpha.
	expectColourNear(canvas.pixel(25, 50), c.left, 4);
	expectColourNear(canvas.pixel(75, 50), c.right, 4);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ColourModes,
    testing::Values(
        ModeCase{"own colours", 0, kNoColour, 0, CColor(0, 255, 0, 255), CColor(0, 0, 255, 200)},
        ModeCase{"mode 0 recolours the first shape only", 0, CColor(255, 0, 0, 255), 0,
                 CColor(255, 0, 0, 255), CColor(0, 0, 255, 200)},
        ModeCase{"dim halves the own alpha but not the given first colour", 0, CColor(255, 0, 0, 255), 1,
                 CColor(255, 0, 0, 255), CColor(0, 0, 255, 100)},
        ModeCase{"mode 2 paints everything dimmed", 2, CColor(255, 0, 0, 255), 0.5f, CColor(255, 0, 0, 191),
                 CColor(255, 0, 0, 191)},
        ModeCase{"mode 1 with a translucent colour gives its alpha, dimmed", 1, CColor(255, 0, 0, 128), 1,
                 QVPathContainer::a(QVDrawTools::tint(CColor(0, 255, 0, 255), CColor(255, 0, 0, 128)), 0.5f),
                 QVPathContainer::a(QVDrawTools::tint(CColor(0, 0, 255, 200), CColor(255, 0, 0, 128)), 0.5f)},
        ModeCase{"mode 1 with an opaque colour keeps each alpha", 1, CColor(255, 0, 0, 255), 0,
                 QVDrawTools::tint(CColor(0, 255, 0, 255), CColor(255, 0, 0, 255)),
                 QVDrawTools::tint(CColor(0, 0, 255, 200), CColor(255, 0, 0, 255))}));

TEST(PathContainer, StrokeUsesOwnColourInModeZeroElseTheGivenOne)
{
	TestArtwork art({{kSquare, 0x00FF00FF}, {"M 10 10 L 20 10 L 20 20 Z ", 0x0000FFFF}});
	Canvas canvas(100, 100);
	art.buildPaths(canvas.get());
	canvas->setLineWidth(4);
	art.draw(canvas.get(), CRect(0, 0, 100, 100), 3, CColor(255, 0, 0, 255), true, 0);
	EXPECT_EQ(canvas->getFrameColor(), CColor(0, 0, 255, 255));
	EXPECT_EQ(canvas->getFillColor(), CColor(0, 0, 255, 255));
	// The outline of the first shape lies on the picture's edge.
	expectColourNear(canvas.pixel(0, 50), CColor(0, 255, 0, 255));
	art.draw(canvas.get(), CRect(0, 0, 100, 100), 3, CColor(255, 0, 0, 255), true, 2);
	EXPECT_EQ(canvas->getFrameColor(), CColor(255, 0, 0, 255));
}

// --- Gradients ---

const std::vector<TestGradient> kGradients = {
    {"across", false, 0xFF0000FF, 0x0000FFFF, {0, 100, 0, 0}, {}},
    {"wide", true, 0xFFFFFFFF, 0x000000FF, {50, 50, 20, 0, 0}, QVMatrix{2, 0, 0, 1, 0, 0}}};

TEST(PathContainer, LinearGradientRunsBetweenItsMappedPoints)
{
	TestArtwork art({{kSquare, 0x000000FF, nullptr, nullptr, "across"}}, kGradients);
	Canvas canvas(200, 100);
	art.buildPaths(canvas.get());
	ASSERT_TRUE(
	    art.draw(canvas.get(), CRect(0, 0, 200, 100), 4, kNoColour, false, 0, CRect(), 0, CPoint(), 1));
	// Dim does not apply to gradients.
	expectColourNear(canvas.pixel(1, 50), CColor(255, 0, 0, 255), 8);
	expectColourNear(canvas.pixel(98, 50), CColor(0, 0, 255, 255), 8);
	EXPECT_EQ(canvas.pixel(150, 50).alpha, 0);
}

TEST(PathContainer, RadialGradientUsesTheMatrixScaleInModeZero)
{
	TestArtwork art({{kSquare, 0x000000FF, nullptr, nullptr, "wide"}}, kGradients);
	Canvas canvas(100, 100);
	art.buildPaths(canvas.get());
	ASSERT_TRUE(art.draw(canvas.get(), CRect(0, 0, 100, 100), 3, kNoColour, false, 0));
	// 30 to the right is inside the 40-wide, 20-high ellipse: not yet black.
	EXPECT_GT(canvas.pixel(80, 50).red, 40);
	// 25 down is beyond its 20-high vertical radius.
	EXPECT_LT(canvas.pixel(50, 75).red, 8);
}

TEST(PathContainer, TintedGradientStopsInOtherModes)
{
	TestArtwork art({{kSquare, 0x000000FF, nullptr, nullptr, "across"}}, kGradients);
	Canvas canvas(100, 100);
	art.buildPaths(canvas.get());
	ASSERT_TRUE(art.draw(canvas.get(), CRect(0, 0, 100, 100), 3, CColor(0, 255, 0, 255), false, 2));
	for (int x : {2, 97})
	{
		const CColor c = canvas.pixel(x, 50);
		EXPECT_GT(c.green, c.red) << x;
		EXPECT_GT(c.green, c.blue) << x;
	}
}

TEST(PathContainer, ShapeNamingAMissingGradientIsSkipped)
{
	TestArtwork art({{kSquare, 0xFF0000FF, nullptr, nullptr, "missing"}}, kGradients);
	Canvas canvas(100, 100);
	art.buildPaths(canvas.get());
	EXPECT_TRUE(art.draw(canvas.get(), CRect(0, 0, 100, 100), 3, kNoColour, false, 0));
	EXPECT_EQ(canvas.pixel(50, 50).alpha, 0);
}

// --- Layers ---

TEST(PathContainer, DrawLayerFitsTheWholeFrameAndBuildsFirst)
{
	TestArtwork art({{"M 0 0 L 50 0 L 50 100 L 0 100 Z ", 0x00FF00FF, "A"},
	                 {"M 50 0 L 100 0 L 100 100 L 50 100 Z ", 0xFF0000C8, "B"}});
	Canvas canvas(100, 100);
	art.drawLayer(canvas.get(), CRect(0, 0, 100, 100), "B", 3, CColor(0, 0, 255, 255), 0.5f);
	EXPECT_EQ(art.builds, 1);
	expectColourNear(canvas.pixel(75, 50), CColor(0, 0, 255, 128));
	EXPECT_EQ(canvas.pixel(25, 50).alpha, 0);
	art.drawLayer(canvas.get(), CRect(0, 0, 100, 100), "A", 3, kNoColour, 1);
	expectColourNear(canvas.pixel(25, 50), CColor(0, 255, 0, 255));
	art.drawLayer(canvas.get(), CRect(0, 0, 100, 100), "nothing", 3, kNoColour, 1);
	art.drawLayer(canvas.get(), CRect(0, 0, 100, 100), nullptr, 3, kNoColour, 1);
	EXPECT_EQ(art.builds, 1);
}

// --- Sets ---

class TestSet : public QVPathContainerSet
{
public:
	bool drawSet(CDrawContext*, CRect dest, int, CColor, bool, int, CRect, float, CPoint, float,
	             CRect*) override
	{
		++setDraws;
		lastDest = dest;
		return true;
	}
	int setDraws = 0;
	CRect lastDest;
};

TEST(PathContainerSet, BuildsOneMemberPerCall)
{
	TestArtwork a({{kSquare, 0xFF0000FF}}), b({{kSquare, 0xFF0000FF}}), c({{kSquare, 0xFF0000FF}});
	TestSet set;
	set.addPart(&a);
	set.addPart(&b);
	set.addPart(&c);
	Canvas canvas(10, 10);
	EXPECT_FALSE(set.handleRender(canvas.get(), true)); // none requested
	EXPECT_TRUE(set.handleRender(canvas.get(), false));
	EXPECT_TRUE(a.isBuilt());
	EXPECT_FALSE(b.isBuilt());
	EXPECT_TRUE(set.handleRender(canvas.get(), false));
	EXPECT_TRUE(b.isBuilt());
	EXPECT_FALSE(c.isBuilt());
	EXPECT_FALSE(set.ready());
	EXPECT_TRUE(set.handleRender(canvas.get(), false));
	EXPECT_FALSE(set.handleRender(canvas.get(), false));
	EXPECT_TRUE(set.ready());
	EXPECT_EQ(a.builds + b.builds + c.builds, 3);
}

TEST(PathContainerSet, RequestedMembersGoFirst)
{
	TestArtwork a({{kSquare, 0xFF0000FF}}), b({{kSquare, 0xFF0000FF}});
	TestSet set;
	set.addPart(&a);
	set.addPart(&b);
	Canvas canvas(10, 10);
	EXPECT_FALSE(b.draw(canvas.get(), CRect(0, 0, 10, 10), 3, kNoColour, false, 0));
	EXPECT_TRUE(set.handleRender(canvas.get(), true));
	EXPECT_FALSE(a.isBuilt());
	EXPECT_TRUE(b.isBuilt());
	EXPECT_FALSE(set.handleRender(canvas.get(), true));
}

TEST(PathContainerSet, DrawsOnlyOnceEveryMemberIsBuiltThenStopsChecking)
{
	TestArtwork a({{kSquare, 0xFF0000FF}}), b({{kSquare, 0xFF0000FF}});
	TestSet set;
	set.addPart(&a);
	set.addPart(&b);
	Canvas canvas(10, 10);
	a.buildPaths(canvas.get());
	EXPECT_FALSE(set.draw(canvas.get(), CRect(0, 0, 10, 10), 3, kNoColour, false, 0));
	EXPECT_EQ(set.setDraws, 0);
	EXPECT_FALSE(b.isRequested()); // a set marks nothing requested
	set.buildPaths(canvas.get());
	EXPECT_TRUE(set.draw(canvas.get(), CRect(1, 2, 3, 4), 3, kNoColour, false, 0));
	EXPECT_EQ(set.setDraws, 1);
	EXPECT_EQ(set.lastDest, CRect(1, 2, 3, 4));
	b.setEnabled(false);
	EXPECT_TRUE(set.draw(canvas.get(), CRect(0, 0, 10, 10), 3, kNoColour, false, 0));
	EXPECT_EQ(set.setDraws, 2);
	EXPECT_EQ(set.getBounds(canvas.get()), CRect());
}

TEST(PathContainerSet, EmptySetIsReadyAndDraws)
{
	TestSet set;
	Canvas canvas(10, 10);
	EXPECT_TRUE(set.ready());
	EXPECT_FALSE(set.handleRender(canvas.get(), false));
	EXPECT_TRUE(set.draw(canvas.get(), CRect(0, 0, 10, 10), 3, kNoColour, false, 0));
}

TEST(PathContainer, DeletingThroughTheInterfaceFreesTheShapes)
{
	Canvas canvas(10, 10);
	auto* art = new TestArtwork({{kSquare, 0xFF0000FF}});
	art->buildPaths(canvas.get());
	CGraphicsPath* path = art->getPaths()[0].path;
	path->remember();
	QV_SVG_BaseObject* base = art;
	delete base;
	EXPECT_EQ(path->getNbReference(), 1);
	path->forget();
}

} // namespace
