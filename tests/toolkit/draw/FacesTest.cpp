// The painted faces: which parts each draws, the rects they return, and
// that degenerate sizes leave the context usable.

#include "tests/toolkit/GoldenImage.h"
#include "tests/toolkit/TestArtwork.h"

#include "toolkit/draw/QVDrawTools.h"

#include "tests/toolkit/Printers.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace VSTGUI;

namespace {

using T = QVDrawTools;
// Alpha 0 is what marks the colour as absent; the white in it does not show.
const CColor kNoColour(255, 255, 255, 0);
// As large as the canvas in most of these tests, so pixel coordinates can be read directly as
// positions in the button.
const CRect kButton(0, 0, 100, 40);

// Compares alpha along with the colour channels, so an unpainted pixel does not pass for a painted
// one. The tolerance covers the rounding of blended drawing.
bool near(const CColor& a, const CColor& b, int tolerance = 2)
{
	return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
	       std::abs(a.blue - b.blue) <= tolerance && std::abs(a.alpha - b.alpha) <= tolerance;
}

// With a line width of 2 the returned rect lies 3 * 2 = 6 inside on each side, pressed or not, so
// content placed in it stays put when the button goes down.
TEST(Faces, FlushButtonReturnsTheRectInsetByThreeLineWidths)
{
	for (bool pressed : {false, true})
	{
		// A new canvas for each state, because the second drawing would otherwise blend over the
		// first and hide the missing rings.
		Canvas canvas(100, 40);
		EXPECT_EQ(T::makeFlushButton(canvas.get(), kButton, 2, 4, CColor(200, 0, 0, 255), pressed),
		          CRect(6, 6, 94, 34));
		// The dark ring and the face are drawn either way.
		EXPECT_TRUE(near(canvas.pixel(2, 20), CColor(0, 0, 0, 204))) << pressed;
		EXPECT_GT(canvas.pixel(50, 20).red, 150) << pressed;
		// Pressed leaves out the bevel rings.
		EXPECT_EQ(canvas.pixel(1, 20).alpha == 0, pressed);
	}
}

TEST(Faces, RadiusMinusOneMeansTheLineWidth)
{
	Canvas a(100, 40), b(100, 40);
	// Two variables, because makeHoverButton takes the colour by reference and writes to it.
	CColor colourA(0, 100, 200, 255), colourB = colourA;
	T::makeFlushButton(a.get(), kButton, 3, -1, colourA, false);
	T::makeFlushButton(b.get(), kButton, 3, 3, colourB, false);
	T::makeHoverButton(a.get(), CRect(0, 0, 100, 40), 3, -1, colourA, 1, 1, true, false);
	T::makeHoverButton(b.get(), CRect(0, 0, 100, 40), 3, 3, colourB, 1, 1, true, false);
	// Samples every third pixel in both directions and stops at the first difference.
	for (int y = 0; y < 40; y += 3)
		for (int x = 0; x < 100; x += 3)
			ASSERT_EQ(a.pixel(x, y), b.pixel(x, y)) << x << "," << y;
}

// A line width of 2 gives an inset of 3 at the left, top and bottom; the right edge comes in by 4,
// so the returned content rect is not symmetrical.
TEST(Faces, HoverButtonScalesTheCallersColourAndReturnsTheContent)
{
	Canvas canvas(100, 40);
	CColor colour(255, 0, 0, 255);
	EXPECT_EQ(T::makeHoverButton(canvas.get(), kButton, 2, 4, colour, 0.5, 0, false, false),
	          CRect(3, 3, 96, 37));
	// The factor 0.5 is applied to the alpha in the caller's own variable: 127.5 is cut to 127. A
	// caller that draws repeatedly has to start from a fresh copy, or the button fades a little
	// more with each call.
	EXPECT_EQ(colour, CColor(255, 0, 0, 127));
}

// Tells the two effects apart by position: the middle of the face shows whether there is glass,
// and x = 2, near the left edge, whether there is a bevel.
TEST(Faces, PressedHoverButtonIsThePlainFace)
{
	Canvas pressed(100, 40), glassless(100, 40);
	CColor c1(255, 0, 0, 255), c2(255, 0, 0, 255);
	T::makeHoverButton(pressed.get(), kButton, 2, 4, c1, 1, 1, false, true);
	T::makeHoverButton(glassless.get(), kButton, 2, 4, c2, 1, 0, false, false);
	// Pressed: neither glass nor bevel, the fill alone.
	EXPECT_TRUE(near(pressed.pixel(50, 5), CColor(255, 0, 0, 255)));
	EXPECT_TRUE(near(pressed.pixel(2, 20), CColor(255, 0, 0, 255)));
	// Glass 0 but not pressed: no glass, still the bevel.
	EXPECT_TRUE(near(glassless.pixel(50, 20), CColor(255, 0, 0, 255)));
	EXPECT_FALSE(near(glassless.pixel(2, 20), CColor(255, 0, 0, 255)));
}

// The first loop reaches the same picture in two ways. Pixel 0 at the very edge must already have
// the back colour, so no border is left free for a frame that is not drawn.
TEST(Faces, BasicPanelWithoutFrameFillsTheWholeRect)
{
	const CColor back(10, 120, 10, 255);
	for (bool noFrame : {false, true})
	{
		Canvas canvas(100, 40);
		// No frame colour and width 0, or the no-frame flag with a width.
		T::drawBasicPanel(canvas.get(), kButton, noFrame ? 3 : 0, 0, 1,
		                  noFrame ? CColor(0, 0, 0, 255) : kNoColour, back, noFrame, false);
		EXPECT_TRUE(near(canvas.pixel(0, 20), back)) << noFrame;
		EXPECT_TRUE(near(canvas.pixel(50, 20), back)) << noFrame;
	}
	Canvas framed(100, 40);
	T::drawBasicPanel(framed.get(), kButton, 4, 0, 1, CColor(0, 0, 200, 255), back, false, true);
	// The frame, darkened by dim, lies outside the back fill (under a bevel).
	EXPECT_GT(framed.pixel(1, 20).blue, framed.pixel(1, 20).green);
	// Dim blends the back one tenth toward black: (10, 120, 10) becomes about (9, 108, 9).
	EXPECT_TRUE(near(framed.pixel(50, 20), T::cb(back, CColor(0, 0, 0, 255), 0.1)));
}

// The first strength belongs to the top and the second to the bottom. A second strength of -1
// repeats the first, so both ends get 255 * 0.5 = 127.
TEST(Faces, GlassRunsFromWhiteToBlack)
{
	Canvas canvas(100, 100);
	T::drawGlass(canvas.get(), CRect(0, 0, 100, 100), 0, 0.5, -1, false, false);
	// A plain rect reaches into the corner; black at the bottom has the same alpha.
	EXPECT_TRUE(near(canvas.pixel(0, 0), CColor(255, 255, 255, 127), 3));
	EXPECT_TRUE(near(canvas.pixel(99, 99), CColor(0, 0, 0, 127), 3));
	Canvas inverted(100, 100);
	T::drawGlass(inverted.get(), CRect(0, 0, 100, 100), 0, 0.5, 0.25, false, true);
	// Inverted, the top is black and takes the second strength: 255 * 0.25 = 63. The tolerance of
	// 3 allows for the gradient having moved on slightly by the middle of the first pixel row.
	EXPECT_TRUE(near(inverted.pixel(50, 0), CColor(0, 0, 0, 63), 3));
}

// Null pointers ask for the objects to be created, and they come back through the reference
// parameters. A later call with pointers already set keeps both objects, even though the strengths
// here go from 0.2 to 0.9.
TEST(Faces, CachedGlassKeepsPathAndGradient)
{
	Canvas canvas(100, 40);
	CGraphicsPath* path = nullptr;
	CGradient* gradient = nullptr;
	T::drawGlassCached(canvas.get(), kButton, path, gradient, 4, 0.2, 0.2, false, false);
	ASSERT_NE(path, nullptr);
	ASSERT_NE(gradient, nullptr);
	CGraphicsPath* keptPath = path;
	CGradient* keptGradient = gradient;
	T::drawGlassCached(canvas.get(), kButton, path, gradient, 4, 0.9, 0.9, false, false);
	EXPECT_EQ(path, keptPath);
	EXPECT_EQ(gradient, keptGradient);
	// The references belong to the caller, who has to release both.
	path->forget();
	gradient->forget();
}

// Points near the top and bottom of the left strip show that it runs the full height; the middle
// stays unpainted.
TEST(Faces, ShadingWithoutRadiusIsTwoFullHeightStrips)
{
	Canvas canvas(100, 40);
	const CColor left(255, 0, 0, 255), right(0, 0, 255, 255);
	T::drawShading_two(canvas.get(), kButton, left, right, 0, 3);
	EXPECT_TRUE(near(canvas.pixel(1, 1), left));
	EXPECT_TRUE(near(canvas.pixel(1, 38), left));
	EXPECT_TRUE(near(canvas.pixel(98, 1), right));
	EXPECT_EQ(canvas.pixel(50, 20).alpha, 0);
}

// With a radius the shading also runs along the top, where the strips of the previous test leave
// the middle free. The centre still stays empty.
TEST(Faces, ShadingWithRadiusBlendsAlongTheBands)
{
	Canvas canvas(100, 40);
	T::drawShading_two(canvas.get(), kButton, CColor(255, 0, 0, 255), CColor(0, 0, 255, 255), 10, 3);
	EXPECT_GT(canvas.pixel(1, 20).alpha, 200);
	EXPECT_GT(canvas.pixel(50, 1).alpha, 200);
	EXPECT_EQ(canvas.pixel(50, 20).alpha, 0);
}

// The body starts inside the given rect: x = 1 is still empty and x = 3 already has the full
// colour.
TEST(Faces, PanelFillsTheInsetBody)
{
	Canvas canvas(100, 40);
	T::drawPanel(canvas.get(), kButton, CColor(0, 200, 0, 255), 0, 4, true);
	EXPECT_EQ(canvas.pixel(1, 20).alpha, 0);
	EXPECT_TRUE(near(canvas.pixel(3, 20), CColor(0, 200, 0, 255)));
	Canvas shaded(100, 40);
	T::drawPanel(shaded.get(), kButton, CColor(0, 200, 0, 255), 2, 4, false);
	EXPECT_TRUE(near(shaded.pixel(50, 20), CColor(0, 200, 0, 255)));
}

// Both paths lie half the line width inside the rect, 1 for a width of 2, so that a stroke of that
// width stays within it. They must not be closed, or a stroke would also draw a line between the
// two ends.
TEST(Faces, ShadingPathsAreOpenHalves)
{
	Canvas canvas(100, 50);
	CGraphicsPath* top = T::createShadingPathTop(canvas.get(), CRect(0, 0, 100, 50), 10, 2);
	CGraphicsPath* bottom = T::createShadingPathBottom(canvas.get(), CRect(0, 0, 100, 50), 10, 2);
	ASSERT_TRUE(top && bottom);
	const CRect t = top->getBoundingBox(), b = bottom->getBoundingBox();
	EXPECT_NEAR(t.left, 1, 1e-9);
	EXPECT_NEAR(t.top, 1, 1e-9);
	EXPECT_NEAR(b.right, 99, 1e-9);
	EXPECT_NEAR(b.bottom, 49, 1e-9);
	EXPECT_LT(t.bottom, 49);
	for (const auto& e : top->getElements())
		EXPECT_NE(e.type, CGraphicsPath::Element::kCloseSubpath);
	// The create functions hand a reference to the caller.
	top->forget();
	bottom->forget();
}

// Element 0 is the first base corner and element 2 the tip. The last argument picks the direction:
// 2 points up, 1 down, and an unknown value such as 7 falls back to down. The third argument is a
// total inset, so 2 moves each side in by 1.
TEST(Faces, TrianglesPointAsAsked)
{
	CGraphicsPath up, down, other;
	T::addTriangle(CRect(0, 0, 10, 10), &up, 0, 2);
	T::addTriangle(CRect(0, 0, 10, 10), &down, 2, 1);
	T::addTriangle(CRect(0, 0, 10, 10), &other, 0, 7);
	EXPECT_EQ(up.getElements()[0].point, CPoint(0, 10));
	EXPECT_EQ(up.getElements()[2].point, CPoint(5, 0));
	EXPECT_EQ(down.getElements()[0].point, CPoint(1, 1));
	EXPECT_EQ(down.getElements()[2].point, CPoint(5, 9));
	EXPECT_EQ(other.getElements()[2].point, CPoint(5, 10));

	CGraphicsPath rounded;
	T::makeTrianglePath(CRect(0, 0, 100, 100), &rounded, 0.1);
	const CRect box = rounded.getBoundingBox();
	// An equilateral triangle of side 100 is 86.60254 high and is centred vertically, which leaves
	// about 6.7 above it. The flat side is at the top and reaches that line exactly; the rounding
	// cuts off the tip below and the corners at the sides.
	const double e = (100 - 86.60254) / 2;
	EXPECT_NEAR(box.top, e, 1e-6);
	EXPECT_LT(box.bottom, e + 86.60254);
	EXPECT_GT(box.left, 0);
	EXPECT_LT(box.right, 100);
}

TEST(Faces, DegenerateRectsLeaveTheContextUsable)
{
	Canvas canvas(20, 20);
	CColor colour(255, 0, 0, 255);
	// The inner rect as wide and high as a quarter radius: the bevel's slope is 0 / 0.
	T::makeFlushButton(canvas.get(), CRect(0, 0, 5, 5), 2, 4, colour, false);
	T::makeFlushButton(canvas.get(), CRect(5, 5, 5, 5), 2, 4, colour, false);
	T::makeHoverButton(canvas.get(), CRect(5, 5, 5, 5), 2, 4, colour, 1, 1, true, false);
	T::drawBasicPanel(canvas.get(), CRect(5, 5, 6, 5), 2, 3, 1, colour, colour, false, false);
	T::drawShading_two(canvas.get(), CRect(), colour, colour, 0, 0);
	// An ordinary fill after the odd sizes. The square appears at (15, 15) only if clip, transform
	// and drawing state were left in order.
	canvas->setFillColor(CColor(0, 0, 255, 255));
	canvas->drawRect(CRect(10, 10, 20, 20), kDrawFilled);
	EXPECT_TRUE(near(canvas.pixel(15, 15), CColor(0, 0, 255, 255)));
}

// The bevel rings are kept as images from their second drawing on: a panel
// and a button drawn again and again, between pixels, over stripes, give
// the pixels of their first drawing every time.
TEST(Faces, DrawnAgainFromTheirKeptRingsTheyGiveThePixelsOfTheFirstDrawing)
{
	// The stripes differ in colour and alternate in alpha, so a ring blended differently onto its
	// background shows up. The fractional offset and rects put the edges between pixels.
	auto scene = [](CDrawContext* c) {
		for (int x = 0; x < 160; x += 5)
		{
			c->setFillColor(
			    CColor(static_cast<uint8_t>(x), 120, 60, static_cast<uint8_t>(x % 10 ? 255 : 90)));
			c->drawRect(CRect(x, 0, x + 5, 70), kDrawFilled);
		}
		c->pushTransform(CGraphicsTransform().translate(0.35, 0.6));
		T::drawBasicPanel(c, CRect(3.2, 4.7, 77.9, 61.3), 1, 2, 2.3, CColor(30, 30, 30, 255),
		                  CColor(200, 200, 200, 180), false, false);
		// Declared inside the scene, since the button scales its alpha: 255 * 0.8 = 204. Kept
		// between drawings, it would start the next one at 204 and the pictures would differ.
		CColor face(40, 90, 200, 255);
		T::makeHoverButton(c, CRect(84.6, 8.1, 151.3, 38.8), 1.6, 5.7, face, 0.8, 0, false, false);
		c->popTransform();
	};
	Canvas first(160, 70);
	scene(first.get());
	for (int n = 0; n < 3; ++n)
	{
		Canvas again(160, 70);
		scene(again.get());
		// Compares every pixel exactly, without the tolerance of near().
		for (int y = 0; y < 70; ++y)
			for (int x = 0; x < 160; ++x)
				ASSERT_EQ(again.pixel(x, y), first.pixel(x, y)) << n << ": " << x << "," << y;
	}
}

// Every face side by side, for review and as a whole-picture check.
TEST(Faces, MatchTheReviewedImage)
{
	Canvas canvas(320, 120);
	const CColor red(200, 40, 40, 255), blue(40, 90, 200, 255);
	T::drawBasicPanel(canvas.get(), CRect(5, 5, 105, 55), 3, 4, 1, CColor(90, 90, 90, 255),
	                  CColor(60, 60, 60, 255), false, false);
	T::makeFlushButton(canvas.get(), CRect(110, 5, 210, 55), 2, 6, red, false);
	T::makeFlushButton(canvas.get(), CRect(215, 5, 315, 55), 2, 6, red, true);
	// A copy that makeHoverButton may change; blue itself is const.
	CColor hover = blue;
	T::makeHoverButton(canvas.get(), CRect(5, 60, 105, 110), 2, 6, hover, 1, 1, true, false);
	T::drawPanel(canvas.get(), CRect(110, 60, 170, 110), CColor(30, 140, 60, 255), 4, 4, false);
	T::drawShading_two(canvas.get(), CRect(175, 60, 235, 110), CColor(255, 255, 255, 160),
	                   CColor(0, 0, 0, 160), 8, 3);
	// Both triangles go into one path and are filled by a single call.
	CGraphicsPath* path = canvas->createGraphicsPath();
	T::makeTrianglePath(CRect(240, 60, 275, 95), path, 0.15);
	T::addTriangle(CRect(280, 60, 315, 95), path, 4, 2);
	canvas->setFillColor(CColor(20, 20, 20, 255));
	canvas->drawGraphicsPath(path);
	path->forget();
	T::drawGlass(canvas.get(), CRect(240, 95, 315, 115), 4, 0.4, 0.3, false, false);
	// Ends the drawing before the bitmap is read for the comparison.
	canvas->endDraw();
	EXPECT_TRUE(matchesGolden(canvas.context->getBitmap(), "faces"));
}

} // namespace
