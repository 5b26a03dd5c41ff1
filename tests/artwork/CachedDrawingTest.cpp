// Every drawing of the store painted from the image cache matches drawing
// its paths, at two sizes, at a sub-pixel placement, on a surface of twice
// the pixels, tinted, dimmed and under a partial clip; and the context is left
// as drawing the paths leaves it.

#include "artwork/SVGPathView.h"
#include "platform/gui/CBitmap.h"
#include "platform/gui/CDrawContext.h"
#include "toolkit/vector/ArtworkImageCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

using namespace VSTGUI;

namespace {

struct Case
{
	const char* name;
	double width, height; // the destination rect, placed at (dx, dy)
	double dx, dy;
	double scale; // the surface's scale factor
	CColor colour;
	int colourMode;
	float dim;
	bool clip; // only the left half and a band of the top
};

const CColor kOwn(255, 255, 255, 0);

const Case kCases[] = {
    {"small, whole pixels", 48, 36, 4, 4, 1, kOwn, 0, 0, false},
    {"large, sub-pixel place", 300, 180, 3.37, 5.81, 1, kOwn, 0, 0, false},
    // The same size again a third of a pixel further: the kept image of the
    // case above must not be reused at another phase.
    {"large, moved a third of a pixel", 300, 180, 3.70, 6.31, 1, kOwn, 0, 0, false},
    {"large at 2x, sub-pixel place", 300, 180, 2.25, 1.6, 2, kOwn, 0, 0, false},
    {"small tinted and dimmed", 48, 36, 0.5, 0.5, 1, CColor(0, 117, 255, 255), 1, 0.4f, false},
    {"large in one colour, clipped", 300, 180, 1.1, 2.9, 1, CColor(196, 0, 0, 255), 2, 0, true},
};

struct Picture
{
	SharedPointer<COffscreenContext> context;
	CColor fillAfter;
};

// The drawing on an opaque ground, as a view paints it.
Picture paint(QV_SVG_BaseObject& art, const Case& c)
{
	Picture p;
	p.context = COffscreenContext::create(CPoint(c.width + 10, c.height + 10), c.scale);
	CDrawContext* ctx = p.context.get();
	ctx->beginDraw();
	ctx->setFillColor(CColor(40, 60, 80, 255));
	ctx->drawRect(CRect(0, 0, c.width + 10, c.height + 10), kDrawFilled);
	ctx->setDrawMode(kAntiAliasing | kNonIntegralMode);
	if (c.clip)
		ctx->setClipRect(CRect(0, 0, c.width / 2, c.height / 3));
	ctx->setFillColor(CColor(1, 2, 3, 4));
	const CRect dest(c.dx, c.dy, c.dx + c.width, c.dy + c.height);
	art.draw(ctx, dest, 3, c.colour, false, c.colourMode, CRect(), 0, CPoint(), c.dim);
	p.fillAfter = ctx->getFillColor();
	ctx->endDraw();
	return p;
}

// The largest difference of any channel and the mean difference over all
// channels of all pixels, in steps of 255.
std::pair<int, double> compare(CBitmap* a, CBitmap* b)
{
	int worst = 0;
	long total = 0;
	const int w = static_cast<int>(a->getWidth() * a->getScaleFactor());
	const int h = static_cast<int>(a->getHeight() * a->getScaleFactor());
	for (int y = 0; y < h; ++y)
		for (int x = 0; x < w; ++x)
		{
			const uint32_t pa = a->getPixel(x, y), pb = b->getPixel(x, y);
			for (int shift = 0; shift < 32; shift += 8)
			{
				const int d = std::abs(int((pa >> shift) & 255) - int((pb >> shift) & 255));
				worst = std::max(worst, d);
				total += d;
			}
		}
	return {worst, static_cast<double>(total) / (4. * w * h)};
}

class CachedDrawing : public ::testing::Test
{
protected:
	void TearDown() override
	{
		ArtworkImageCache::get().setEnabled(true);
		ArtworkImageCache::get().clear();
	}
};

TEST_F(CachedDrawing, EveryDrawingOfTheStoreMatchesItsPaths)
{
	ArtworkImageCache& cache = ArtworkImageCache::get();
	SVGPathView store(CRect(0, 0, 1, 1), 1.f);
	int cachedDrawings = 0;
	for (const SVGPathView::Member& m : store.members())
	{
		{
			auto builder = COffscreenContext::create(CPoint(8, 8));
			m.artwork->getBounds(builder);
			m.artwork->buildPaths(builder);
		}
		for (const Case& c : kCases)
		{
			SCOPED_TRACE(std::string(m.memberName) + ", " + c.name);
			cache.setEnabled(false);
			const Picture direct = paint(*m.artwork, c);
			cache.setEnabled(true);
			// The first request draws the paths; the second makes the image
			// and paints from it; the third only paints from it.
			paint(*m.artwork, c);
			const std::size_t before = cache.imageCount();
			const Picture made = paint(*m.artwork, c);
			const Picture kept = paint(*m.artwork, c);
			cachedDrawings += cache.imageCount() > before;
			for (const Picture* p : {&made, &kept})
			{
				const auto [worst, mean] = compare(direct.context->getBitmap(), p->context->getBitmap());
				// Blending shape by shape onto the ground, or onto a clear
				// image first, rounds differently at the anti-aliased edges
				// where many small shapes meet: a few steps there. A shape
				// misplaced by a pixel, mistinted or missing differs by far
				// more, and at many pixels.
				EXPECT_LE(worst, 8);
				EXPECT_LE(mean, 0.25);
				EXPECT_EQ(p->fillAfter, direct.fillAfter);
			}
		}
		cache.clear();
	}
	// The plain drawings go through the cache (the composed ones through
	// their pieces).
	EXPECT_GT(cachedDrawings, 100);
}

} // namespace
