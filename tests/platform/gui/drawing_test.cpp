// Draw context on image surfaces: bad input never reaches cairo, alpha,
// clipping, transforms and offscreen bitmaps.
#include "tests/platform/gui/GuiTestSupport.h"

#include <cmath>
#include <limits>

namespace nbtest {
namespace {

// The tests draw small scenes through a draw context and read single pixels back, or ask the
// context for its own state. renderScene hands a context to the lambda and returns the finished
// bitmap; some tests also work on a COffscreenContext directly. Sample points are chosen so that a
// wrong result gives a different colour or alpha. Paths and gradients come from create calls as
// raw pointers and are wrapped in owned(), which drops the reference at the end of the scope.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// The caller gets a raw pointer with a reference to give up, hence owned() at each call. The
// square surrounds (50, 50), the pixel that must stay empty after a bad call.
CGraphicsPath* squarePath(CDrawContext& ctx)
{
	auto p = ctx.createGraphicsPath();
	p->addRect(CRect(40, 40, 60, 60));
	return p;
}

// Each bad call is skipped and leaves the context able to draw.
TEST(DrawContext, NonFiniteAndDegenerateInputIsSkipped)
{
	auto gradient = owned(CGradient::create(0, 1, kBlackCColor, kWhiteCColor));
	struct Case
	{
		const char* name;
		std::function<void(CDrawContext&)> bad;
	} cases[] = {
	    {"line", [](CDrawContext& c) { c.drawLine(CPoint(kNaN, 0), CPoint(50, 50)); }},
	    {"rect", [](CDrawContext& c) { c.drawRect(CRect(40, 40, kInf, 60), kDrawFilled); }},
	    {"ellipse", [](CDrawContext& c) { c.drawEllipse(CRect(40, kNaN, 60, 60), kDrawFilled); }},
	    {"zero-size ellipse", [](CDrawContext& c) { c.drawEllipse(CRect(40, 40, 40, 60), kDrawFilled); }},
	    {"polygon",
	     [](CDrawContext& c) {
		     c.drawPolygon({{40, 40}, {kNaN, 60}, {60, 40}}, kDrawFilled);
	     }},
	    {"linear gradient point",
	     [&](CDrawContext& c) {
		     auto p = owned(squarePath(c));
		     c.fillLinearGradient(p, *gradient, CPoint(kNaN, 0), CPoint(1, 1));
	     }},
	    {"radial gradient radius",
	     [&](CDrawContext& c) {
		     auto p = owned(squarePath(c));
		     c.fillRadialGradient(p, *gradient, CPoint(50, 50), kInf);
	     }},
	    {"negative radius",
	     [&](CDrawContext& c) {
		     auto p = owned(squarePath(c));
		     c.fillRadialGradient(p, *gradient, CPoint(50, 50), -3.);
	     }},
	    {"two radii, one zero",
	     [&](CDrawContext& c) {
		     auto p = owned(squarePath(c));
		     // The two radii come as a point. A circle scaled to radii 0 and 10 has no inverse, so
		     // one zero is enough to rule out the fill.
		     c.fillRadialGradient(p, *gradient, CPoint(50, 50), CPoint(0., 10.));
	     }},
	    {"singular path transform",
	     [](CDrawContext& c) {
		     auto p = owned(squarePath(c));
		     CGraphicsTransform t(0, 0, 0, 0, 0, 0);
		     c.drawGraphicsPath(p, CDrawContext::kPathFilled, &t);
	     }},
	    {"non-finite transform",
	     [](CDrawContext& c) {
		     c.pushTransform(CGraphicsTransform().scale(kNaN, 1));
		     // The rect itself is valid, so only the broken transform can keep it from being
		     // drawn. The pop still has to match the push.
		     c.drawRect(CRect(40, 40, 60, 60), kDrawFilled);
		     c.popTransform();
	     }},
	    {"string in a NaN rect", [](CDrawContext& c) { c.drawString("M", CRect(kNaN, 40, 60, 60)); }},
	    {"font of NaN size",
	     [](CDrawContext& c) {
		     auto f = makeOwned<CFontDesc>("Arial", kNaN);
		     c.setFont(f);
		     c.drawString("M", CRect(40, 40, 60, 60));
		     c.setFont(kNormalFont);
	     }},
	    {"NaN line width and clip",
	     [](CDrawContext& c) {
		     // Nothing is drawn here; the check that counts is the red square afterwards, which a
		     // NaN clip or alpha left in the state could hide or fade.
		     c.setLineWidth(kNaN);
		     c.setClipRect(CRect(kNaN, 0, 10, 10));
		     c.setGlobalAlpha(float(kNaN));
	     }},
	    {"bitmap at NaN",
	     [](CDrawContext& c) {
		     auto other = COffscreenContext::create(CPoint(4, 4));
		     c.drawBitmap(other->getBitmap(), CRect(40, 40, 60, kNaN));
	     }},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		auto bitmap = renderScene(CPoint(100, 100), [&](CDrawContext& ctx) {
			ctx.setDrawMode(kAntiAliasing | kNonIntegralMode);
			ctx.setFillColor(kBlueCColor);
			c.bad(ctx);
			ctx.setFillColor(kRedCColor);
			// A cairo context that has met an error ignores all later drawing, so one bad call let
			// through could leave this corner empty. The corner lies clear of pixel (50, 50), so
			// the two checks do not disturb each other.
			ctx.drawRect(CRect(0, 0, 10, 10), kDrawFilled);
		});
		ASSERT_TRUE(bitmap);
		EXPECT_EQ(pixelAt(bitmap, 5, 5), kRedCColor) << "the context still draws";
		EXPECT_EQ(pixelAt(bitmap, 50, 50).alpha, 0) << "the bad call drew nothing";
	}
}

TEST(DrawContext, OffscreenSizesBelowOnePixelGiveNothing)
{
	struct Case
	{
		CPoint size;
		bool made;
	} cases[] = {{{1, 1}, true},      {{0.5, 10}, false}, {{10, 0}, false}, {{-4, 10}, false},
	             {{kNaN, 10}, false}, {{1e6, 10}, false}, {{12.5, 3}, true}};
	for (const auto& c : cases)
		EXPECT_EQ(bool(COffscreenContext::create(c.size)), c.made) << c.size.x << "x" << c.size.y;
	auto context = COffscreenContext::create(CPoint(12.5, 3));
	EXPECT_EQ(context->getBitmap()->getWidth(), 13);
	EXPECT_EQ(pixelAt(context->getBitmap(), 0, 0).alpha, 0) << "cleared to transparent";
}

TEST(DrawContext, StrokeWidthIsInPathUnitsUnderATransform)
{
	auto bitmap = renderScene(CPoint(100, 40), [](CDrawContext& ctx) {
		auto path = owned(ctx.createGraphicsPath());
		path->beginSubpath(CPoint(0, 5));
		path->addLine(CPoint(20, 5));
		CGraphicsTransform scale4;
		scale4.scale(4, 4);
		ctx.setFrameColor(kBlackCColor);
		ctx.setLineWidth(1);
		ctx.drawGraphicsPath(path, CDrawContext::kPathStroked, &scale4);
	});
	// y = 5 * 4 = 20, four pixels wide: rows 18 to 21.
	for (int y : {18, 19, 20, 21})
		EXPECT_EQ(pixelAt(bitmap, 40, y).alpha, 255) << y;
	// The line runs from x 0 to 80 after scaling, so column 40 is far from its ends. Its edges at
	// y 18 and 22 fall between pixel rows, which makes full and zero alpha exact.
	for (int y : {17, 22})
		EXPECT_EQ(pixelAt(bitmap, 40, y).alpha, 0) << y;
}

TEST(DrawContext, ClipLimitsEveryPrimitive)
{
	auto bitmap = renderScene(CPoint(40, 40), [](CDrawContext& ctx) {
		ctx.setClipRect(CRect(10, 10, 20, 20));
		ctx.setFillColor(kGreenCColor);
		ctx.drawRect(CRect(0, 0, 40, 40), kDrawFilled);
		CRect clip;
		EXPECT_EQ(ctx.getClipRect(clip), CRect(10, 10, 20, 20));
	});
	EXPECT_EQ(pixelAt(bitmap, 15, 15), kGreenCColor);
	EXPECT_EQ(pixelAt(bitmap, 9, 15).alpha, 0);
	// Right and bottom edges are exclusive: columns 10 to 19 are painted, 20 is not.
	EXPECT_EQ(pixelAt(bitmap, 20, 15).alpha, 0);
}

TEST(DrawContext, GradientFillsObeyTheGlobalAlpha)
{
	// Both stops are the same opaque black, so the alpha found is the global one alone, 0.5 * 255
	// = 127.5, whatever the position in the gradient.
	auto gradient = owned(CGradient::create(0, 1, kBlackCColor, kBlackCColor));
	auto bitmap = renderScene(CPoint(40, 20), [&](CDrawContext& ctx) {
		auto path = owned(ctx.createGraphicsPath());
		path->addRect(CRect(0, 0, 20, 20));
		ctx.setGlobalAlpha(0.5f);
		ctx.fillLinearGradient(path, *gradient, CPoint(0, 0), CPoint(20, 0));
		auto right = owned(ctx.createGraphicsPath());
		right->addRect(CRect(20, 0, 40, 20));
		ctx.fillRadialGradient(right, *gradient, CPoint(30, 10), CPoint(10, 5));
	});
	EXPECT_NEAR(pixelAt(bitmap, 10, 10).alpha, 128, 1);
	EXPECT_NEAR(pixelAt(bitmap, 30, 10).alpha, 128, 1);
}

TEST(DrawContext, GradientStaysInContextSpaceWhenThePathIsTransformed)
{
	auto gradient = owned(CGradient::create(0, 1, kBlackCColor, kWhiteCColor));
	auto bitmap = renderScene(CPoint(100, 10), [&](CDrawContext& ctx) {
		auto path = owned(ctx.createGraphicsPath());
		path->addRect(CRect(0, 0, 10, 10));
		CGraphicsTransform move;
		move.translate(50, 0);
		ctx.fillLinearGradient(path, *gradient, CPoint(0, 0), CPoint(100, 0), false, &move);
	});
	EXPECT_EQ(pixelAt(bitmap, 5, 5).alpha, 0) << "the path moved";
	// The centre of pixel 55 is at 55.5 of 100, so red is about 142. Had the gradient moved with
	// the path, it would be at 5.5 of 100, about 14.
	EXPECT_NEAR(pixelAt(bitmap, 55, 5).red, 255 * 55.5 / 100, 2) << "the gradient did not";
}

TEST(DrawContext, TwoRadiusRadialFillIsElliptical)
{
	auto gradient = owned(CGradient::create(0, 1, kBlackCColor, kWhiteCColor));
	auto bitmap = renderScene(CPoint(200, 100), [&](CDrawContext& ctx) {
		auto path = owned(ctx.createGraphicsPath());
		path->addRect(CRect(0, 0, 200, 100));
		ctx.fillRadialGradient(path, *gradient, CPoint(100, 50), CPoint(80, 20));
	});
	// Half way out along each axis gives the same shade.
	const int across = pixelAt(bitmap, 140, 50).red, down = pixelAt(bitmap, 100, 60).red;
	EXPECT_NEAR(across, 128, 4);
	// Pixel centres lie half a pixel further on: 10.5 of 20 down gives about 134, but 40.5 of 80
	// across about 129, so the short axis needs the wider tolerance.
	EXPECT_NEAR(down, 128, 8);
	EXPECT_EQ(pixelAt(bitmap, 100, 75).red, 255) << "beyond ry the last stop pads";
	EXPECT_LT(pixelAt(bitmap, 175, 50).red, 255) << "within rx";
}

TEST(DrawContext, BitmapOffsetSelectsTheSourceAndAlphaFades)
{
	auto source = COffscreenContext::create(CPoint(20, 10));
	source->setFillColor(kRedCColor);
	source->drawRect(CRect(0, 0, 10, 10), kDrawFilled);
	source->setFillColor(kBlueCColor);
	source->drawRect(CRect(10, 0, 20, 10), kDrawFilled);
	source->endDraw();
	auto bitmap = renderScene(CPoint(30, 10), [&](CDrawContext& ctx) {
		// The offset is the source point placed at the rect's corner: starting at x 10 skips the
		// red half and shows blue.
		ctx.drawBitmap(source->getBitmap(), CRect(0, 0, 10, 10), CPoint(10, 0));
		ctx.drawBitmap(source->getBitmap(), CRect(10, 0, 20, 10), CPoint(0, 0), 0.5f);
		ctx.setGlobalAlpha(0.5f);
		ctx.drawBitmap(source->getBitmap(), CRect(20, 0, 30, 10), CPoint(0, 0), 0.5f);
	});
	EXPECT_EQ(pixelAt(bitmap, 5, 5), kBlueCColor);
	EXPECT_EQ(pixelAt(bitmap, 15, 5).red, 255);
	EXPECT_NEAR(pixelAt(bitmap, 15, 5).alpha, 128, 1);
	// The global alpha multiplies the one passed to the call: 0.5 * 0.5 * 255 is about 64.
	EXPECT_NEAR(pixelAt(bitmap, 25, 5).alpha, 64, 1);
}

TEST(DrawContext, GlobalStateAndTransformsNest)
{
	auto context = COffscreenContext::create(CPoint(50, 50));
	context->setFillColor(kRedCColor);
	context->setGlobalAlpha(0.5f);
	context->saveGlobalState();
	context->setFillColor(kBlueCColor);
	context->setGlobalAlpha(0.25f);
	context->restoreGlobalState();
	EXPECT_EQ(context->getFillColor(), kRedCColor);
	EXPECT_EQ(context->getGlobalAlpha(), 0.5f);
	context->restoreGlobalState(); // one too many: ignored

	{
		// The scope pushes the translation and its end pops it. The clip set inside outlives it:
		// (0, 0, 5, 5) moved by (10, 20) reads back as (10, 20, 15, 25) once no transform applies.
		CDrawContext::Transform t(*context, CGraphicsTransform().translate(10, 20));
		context->setClipRect(CRect(0, 0, 5, 5));
		CRect clip;
		EXPECT_EQ(context->getClipRect(clip), CRect(0, 0, 5, 5));
	}
	CRect clip;
	EXPECT_EQ(context->getClipRect(clip), CRect(10, 20, 15, 25)) << "the clip is kept in surface space";
	EXPECT_TRUE(context->getCurrentTransform().isInvariant());
}

} // namespace
} // namespace nbtest
