// Kept drawings: from the second request on, the drawing comes from an
// image of the surface's pixels, and every request gives the pixels of
// drawing it directly; a request an image cannot stand for is drawn.
#include "tests/platform/gui/GuiTestSupport.h"

#include "platform/gui/KeptDrawings.h"

#include <cairo.h>

#include <string>

namespace nbtest {
namespace {

constexpr int kSurfaceSize = 80;

// Opaque and translucent stripes, so that any difference in blending shows.
void background(CDrawContext& c)
{
	for (int i = 0; i < kSurfaceSize; i += 6)
	{
		c.setFillColor(CColor(static_cast<uint8_t>(i * 3), 90, static_cast<uint8_t>(200 - i * 2),
		                      static_cast<uint8_t>(i % 12 ? 255 : 120)));
		c.drawRect(CRect(i, 0, i + 6, kSurfaceSize), kDrawFilled);
	}
}

// A ring filled with a translucent diagonal gradient, as the panels' bevel.
void ring(CDrawContext* c, const CRect& box, const CColor& from)
{
	auto path = owned(c->createGraphicsPath());
	path->addRoundRect(box, 7);
	CRect inner = box;
	inner.inset(2.3, 2.3);
	path->addRoundRect(inner, 5);
	auto gradient = owned(CGradient::create(0, 1, from, CColor(0, 0, 0, 64)));
	c->fillLinearGradient(path, *gradient, box.getTopLeft(), CPoint(box.left + 15, box.top + 25), true);
}

struct Request
{
	CGraphicsTransform transform;
	CRect box;
	CColor from{255, 255, 255, 51};
	float alpha = 1.f;
	bool antialias = true;
};

const char kKind = 0;

KeptDrawingKey keyOf(const Request& r)
{
	return {&kKind,
	        {r.box.getWidth(), r.box.getHeight(), static_cast<double>(r.from.red),
	         static_cast<double>(r.from.alpha)}};
}

// The pixels of one request on the background, through drawKept or drawn
// directly; which context the drawing was made on, if any.
struct Outcome
{
	SharedPointer<CBitmap> pixels;
	enum Drawn
	{
		kNot,
		kOnTheSurface,
		kElsewhere
	} drawn = kNot;
};

Outcome paint(const Request& r, bool kept)
{
	Outcome out;
	out.pixels = renderScene(CPoint(kSurfaceSize, kSurfaceSize), [&](CDrawContext& c) {
		background(c);
		c.setDrawMode(r.antialias ? CDrawMode(kAntiAliasing | kNonIntegralMode) : CDrawMode(kAliasing));
		c.setGlobalAlpha(r.alpha);
		c.pushTransform(r.transform);
		if (!kept)
			ring(&c, r.box, r.from);
		else
			drawKept(&c, keyOf(r), r.box, [&](CDrawContext* target) {
				out.drawn = target == &c ? Outcome::kOnTheSurface : Outcome::kElsewhere;
				ring(target, r.box, r.from);
			});
		c.popTransform();
	});
	return out;
}

bool samePixels(CBitmap* a, CBitmap* b)
{
	for (int y = 0; y < kSurfaceSize; ++y)
		for (int x = 0; x < kSurfaceSize; ++x)
			if (a->getPixel(x, y) != b->getPixel(x, y))
				return false;
	return true;
}

struct KeptCase
{
	std::string name;
	Request request;
};

TEST(KeptDrawing, EveryRequestGivesThePixelsOfDrawingAndTheThirdDrawsNothing)
{
	const KeptCase cases[] = {
	    {"whole pixels", {CGraphicsTransform(), CRect(10, 12, 60, 50)}},
	    {"between pixels", {CGraphicsTransform(), CRect(10.3, 12.6, 61.45, 49.8)}},
	    {"moved by a container", {CGraphicsTransform().translate(3.7, 1.2), CRect(8.5, 9.25, 55, 47.5)}},
	    {"scaled", {CGraphicsTransform(1.6, 0, 0, 1.3, 0.4, 0), CRect(5.2, 6.1, 40.7, 50)}},
	    {"aliased", {CGraphicsTransform(), CRect(10.3, 12.6, 61.45, 49.8), {255, 255, 255, 51}, 1.f, false}},
	};
	for (const KeptCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		forgetKeptDrawings();
		const Outcome direct = paint(c.request, false);
		const Outcome first = paint(c.request, true);
		const Outcome second = paint(c.request, true);
		const Outcome third = paint(c.request, true);
		EXPECT_EQ(first.drawn, Outcome::kOnTheSurface);
		EXPECT_EQ(second.drawn, Outcome::kElsewhere);
		EXPECT_EQ(third.drawn, Outcome::kNot);
		EXPECT_TRUE(samePixels(first.pixels, direct.pixels));
		EXPECT_TRUE(samePixels(second.pixels, direct.pixels));
		EXPECT_TRUE(samePixels(third.pixels, direct.pixels));
	}
	forgetKeptDrawings();
	EXPECT_EQ(keptDrawingBytes(), 0u);
}

TEST(KeptDrawing, AFadedTurnedOrMirroredRequestIsDrawnEveryTime)
{
	CGraphicsTransform turned;
	turned.rotate(20, CPoint(40, 40));
	const KeptCase cases[] = {
	    {"faded", {CGraphicsTransform(), CRect(10, 12, 60, 50), {255, 255, 255, 51}, 0.5f}},
	    {"turned", {turned, CRect(10, 12, 60, 50)}},
	    {"mirrored", {CGraphicsTransform(-1, 0, 0, 1, 75, 0), CRect(10, 12, 60, 50)}},
	};
	for (const KeptCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		forgetKeptDrawings();
		const Outcome direct = paint(c.request, false);
		for (int n = 0; n < 3; ++n)
		{
			const Outcome again = paint(c.request, true);
			EXPECT_EQ(again.drawn, Outcome::kOnTheSurface);
			EXPECT_TRUE(samePixels(again.pixels, direct.pixels));
		}
		EXPECT_EQ(keptDrawingBytes(), 0u);
	}
}

// A request that differs from a kept one in its key, its phase on the pixel
// grid or its antialiasing never gets the kept image.
TEST(KeptDrawing, AnotherKeyPhaseOrAntialiasingIsNotGivenTheKeptImage)
{
	const Request kept{CGraphicsTransform(), CRect(10.3, 12.6, 61.45, 49.8)};
	Request otherColour = kept;
	otherColour.from = CColor(255, 0, 0, 90);
	Request otherPhase = kept;
	otherPhase.box.offset(0.5, 0.25);
	Request aliased = kept;
	aliased.antialias = false;
	Request moved = kept;
	moved.box.offset(7, 3); // whole pixels: the same image, elsewhere
	forgetKeptDrawings();
	for (int n = 0; n < 3; ++n)
		paint(kept, true);
	for (const Request* r : {&otherColour, &otherPhase, &aliased})
	{
		const Outcome o = paint(*r, true);
		EXPECT_EQ(o.drawn, Outcome::kOnTheSurface);
		EXPECT_TRUE(samePixels(o.pixels, paint(*r, false).pixels));
	}
	const Outcome o = paint(moved, true);
	EXPECT_EQ(o.drawn, Outcome::kNot);
	EXPECT_TRUE(samePixels(o.pixels, paint(moved, false).pixels));
	forgetKeptDrawings();
}

TEST(KeptDrawing, TheImagesStayWithinTheirBudget)
{
	forgetKeptDrawings();
	auto target = COffscreenContext::create(CPoint(8, 8));
	// Twelve images of 4 MiB each, each asked for twice.
	for (int n = 0; n < 12; ++n)
		for (int twice = 0; twice < 2; ++twice)
			drawKept(target.get(), {&kKind, {static_cast<double>(n)}}, CRect(0, 0, 1022, 1022),
			         [](CDrawContext*) {});
	EXPECT_GT(keptDrawingBytes(), 0u);
	EXPECT_LE(keptDrawingBytes(), std::size_t(16) << 20);
	forgetKeptDrawings();
	EXPECT_EQ(keptDrawingBytes(), 0u);
}

} // namespace
} // namespace nbtest
