// The music keyboard of the transpose overlay: its parts in drawing order,
// one shape per glyph, and black keys that are the body showing through.

#include "artwork/keyboards/SVG_KEYBOARD_TRANSPOSE.h"
#include "platform/gui/CBitmap.h"
#include "platform/gui/CDrawContext.h"
#include "platform/gui/CGraphicsPath.h"

#include <gtest/gtest.h>

using namespace VSTGUI;

namespace {

constexpr uint32_t kBlue = 0x1F3A49FF, kBlack = 0x000000FF, kWhite = 0xFFFFFFFF, kOrange = 0xFF6600FF,
                   kMarkGrey = 0xB3B3B3FF, kArrowGrey = 0x808080FF;

class ArtworkKeyboardsTranspose : public testing::Test
{
protected:
	void SetUp() override
	{
		context = COffscreenContext::create(CPoint(16, 16));
		ASSERT_TRUE(context);
		art.getBounds(context);
		ASSERT_EQ(art.getPaths().size(), 105u);
	}

	CRect box(size_t i) const { return art.getPaths()[i].path->getBoundingBox(); }

	SVG_KEYBOARD_TRANSPOSE art;
	SharedPointer<COffscreenContext> context;
};

TEST_F(ArtworkKeyboardsTranspose, PartsInDrawingOrder)
{
	// First shape, run length, colour and the run's union box.
	const struct
	{
		const char* part;
		size_t first, count;
		uint32_t rgba;
		double l, t, r, b;
	} runs[] = {
	    {"header band", 0, 1, kBlue, 34.33, 82.15, 639.99, 112.05},
	    {"keyboard body", 1, 1, kBlack, 34.36, 110.79, 640.04, 240.49},
	    {"white keys 4 to 14", 2, 11, kWhite, 165.30, 111.95, 637.42, 239.28},
	    {"instruction", 13, 28, kWhite, 162.6, 87.3, 511.7, 107.3},
	    {"letter C", 41, 1, kBlue, 351.9, 215.0, 363.0, 228.1},
	    {"three leftmost white keys", 66, 3, kWhite, 36.04, 111.95, 163.32, 239.28},
	    {"-60", 97, 3, kMarkGrey, 38.7, 88.9, 68.3, 104.9},
	    {"+64", 100, 3, kMarkGrey, 601.2, 88.9, 635.7, 104.9},
	    {"left arrow", 103, 1, kArrowGrey, 80.6, 90.4, 104.3, 103.8},
	    {"right arrow", 104, 1, kArrowGrey, 570.0, 90.4, 593.7, 103.8},
	};
	for (const auto& run : runs)
	{
		SCOPED_TRACE(run.part);
		CRect u = box(run.first);
		for (size_t i = run.first; i < run.first + run.count; ++i)
		{
			EXPECT_EQ(art.getPaths()[i].colour, CColor::fromRGBA(run.rgba)) << "shape " << i;
			u = QVPathContainer::combineRects(u, box(i));
		}
		EXPECT_NEAR(u.left, run.l, 0.05);
		EXPECT_NEAR(u.top, run.t, 0.05);
		EXPECT_NEAR(u.right, run.r, 0.05);
		EXPECT_NEAR(u.bottom, run.b, 0.05);
	}
}

TEST_F(ArtworkKeyboardsTranspose, WhiteKeysAtTheirEdges)
{
	const double lefts[] = {36.04,  79.15,  122.26, 165.30, 208.40, 251.51, 294.61,
	                        337.72, 380.83, 423.93, 467.04, 510.15, 553.25, 596.36};
	for (size_t k = 0; k < 14; ++k)
	{
		const size_t i = k < 3 ? 66 + k : k - 1; // the three leftmost are drawn later
		const CRect b = box(i);
		EXPECT_NEAR(b.left, lefts[k], 0.01) << "white key " << k;
		EXPECT_NEAR(b.getWidth(), 41.06, 0.01) << "white key " << k;
	}
}

TEST_F(ArtworkKeyboardsTranspose, SemitoneOffsetsOnTheirRows)
{
	// Black keys' offsets on the upper row, white keys' on the lower; those
	// right of middle C come before the three leftmost keys, the others
	// after them.
	// Between the centre of middle C's own mark and the first glyph right of it.
	constexpr double kSplit = 368.5;
	int upper = 0, lower = 0;
	for (size_t i = 0; i < 105; ++i)
	{
		if (art.getPaths()[i].colour != CColor::fromRGBA(kOrange))
			continue;
		const CRect b = box(i);
		const CPoint c = b.getCenter();
		if (b.top >= 166.7 - 0.05 && b.bottom <= 175.8 + 0.05)
			++upper;
		else if (b.top >= 192.5 - 0.05 && b.bottom <= 201.5 + 0.05)
			++lower;
		else
			ADD_FAILURE() << "offset glyph " << i << " off both rows";
		if (i >= 42 && i < 66)
			EXPECT_GT(c.x, kSplit) << "shape " << i;
		else if (i >= 69 && i < 97)
			EXPECT_LT(c.x, kSplit) << "shape " << i;
		else
			ADD_FAILURE() << "offset glyph " << i << " out of its place in the drawing order";
	}
	EXPECT_EQ(upper, 22);
	EXPECT_EQ(lower, 30);
}

uint32_t pixelAt(COffscreenContext& context, double s, const CRect& frame, double x, double y)
{
	return context.getBitmap()->getPixel(int((x - frame.left) * s), int((y - frame.top) * s));
}

TEST_F(ArtworkKeyboardsTranspose, BlackKeysShowTheBodyThroughTheNotches)
{
	constexpr double kScale = 2;
	const CRect frame = art.getBounds(context);
	auto image = COffscreenContext::create(CPoint(frame.getWidth() * kScale, frame.getHeight() * kScale));
	ASSERT_TRUE(image);
	image->beginDraw();
	art.draw(image, CRect(0, 0, frame.getWidth() * kScale, frame.getHeight() * kScale), 3,
	         CColor(255, 255, 255, 0), false, 0);
	image->endDraw();
	// Premultiplied ARGB pixels at points in artwork coordinates.
	const struct
	{
		const char* what;
		double x, y;
		uint32_t argb;
	} probes[] = {
	    {"black key between the two lowest white keys", 78.1, 130.0, 0xFF000000},
	    {"black key right of middle C", 379.8, 130.0, 0xFF000000},
	    {"lowest white key below the black keys", 56.6, 225.0, 0xFFFFFFFF},
	    {"white key E beside the missing black key", 162.0, 130.0, 0xFFFFFFFF},
	    {"header band", 140.0, 84.0, 0xFF1F3A49},
	};
	for (const auto& p : probes)
		EXPECT_EQ(pixelAt(*image, kScale, frame, p.x, p.y), p.argb) << p.what;
}

} // namespace
