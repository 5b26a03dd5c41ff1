// Fonts and text on pango: family resolution, widths, metrics, placement
// and glyph outlines.
#include "tests/platform/gui/GuiTestSupport.h"

#include "platform/gui/GuiLibrary.h"

#include <cmath>

namespace nbtest {
namespace {

TEST(Font, FamiliesResolveToTheirMetricTwins)
{
	struct Case
	{
		const char* name;
		int32_t style;
		const char* family;
	} cases[] = {
	    {"Arial", 0, "Liberation Sans"},
	    {"Arial", kBoldFace, "Liberation Sans"},
	    {"Courier New", 0, "Liberation Mono"},
	    {"", 0, "Liberation Sans"},
	};
	for (const auto& c : cases)
		EXPECT_EQ(CFontDesc(c.name, 12, c.style).getResolvedFamily().getString(), c.family) << c.name;
}

// Advance widths of Arial (and so of Liberation Sans) in font units of 2048
// per em: digits 1139, 'M' 1706, 'i' 455, space 569. Sizes are absolute pixels.
TEST(Font, StringWidthTable)
{
	struct Case
	{
		const char* text;
		double size;
		int units;
	} cases[] = {
	    {"0123456789", 12, 10 * 1139},
	    {"0123456789", 10, 10 * 1139},
	    {"0123456789", 17.5, 10 * 1139},
	    {"M", 12, 1706},
	    {"iiii", 12, 4 * 455},
	    {"1 1", 24, 2 * 1139 + 569},
	    {"", 12, 0},
	};
	auto context = COffscreenContext::create(CPoint(10, 10));
	for (const auto& c : cases)
	{
		auto font = makeOwned<CFontDesc>("Arial", c.size);
		context->setFont(font);
		EXPECT_NEAR(context->getStringWidth(c.text), c.units * c.size / 2048., 0.05)
		    << "\"" << c.text << "\" at " << c.size << " px";
	}
}

// The library's start makes the fonts on a thread of their own: a text
// drawn then, or the library ended at once, finds the same fonts as one
// that made them itself.
TEST(Font, FontsMadeAtTheLibrarysStartDrawAsThoseOfTheFirstText)
{
	auto draw = [](double& width) {
		return renderScene(CPoint(120, 30), [&](CDrawContext& c) {
			c.setFont(makeOwned<CFontDesc>("Arial", 15, kBoldFace));
			c.setFontColor(CColor(20, 20, 20, 255));
			c.drawString("Notaboard 42", CRect(2, 2, 118, 28), kLeftText);
			width = c.getStringWidth("Notaboard 42");
		});
	};
	endGuiLibrary();
	double plainWidth = 0;
	const auto plain = draw(plainWidth);
	for (int cycle = 0; cycle < 2; ++cycle)
	{
		endGuiLibrary();
		startGuiLibrary();
		startGuiLibrary(); // a second start changes nothing
		double width = 0;
		const auto prepared = draw(width);
		EXPECT_EQ(width, plainWidth);
		for (int y = 0; y < 30; ++y)
			for (int x = 0; x < 120; ++x)
				ASSERT_EQ(prepared->getPixel(x, y), plain->getPixel(x, y)) << x << "," << y;
	}
	// Ended while its fonts may still be in the making.
	startGuiLibrary();
	endGuiLibrary();
}

TEST(Font, SizesAreAbsolutePixels)
{
	CFontDesc font("Arial", 12);
	// Ascent 1854 and descent 434 units: a layout about 14 px high, not the
	// 19 px of 12 points.
	EXPECT_NEAR(font.getAscent() + font.getDescent(), 2288 * 12 / 2048., 0.7);
	EXPECT_NEAR(font.getCapHeight(), 1409 * 12 / 2048., 0.6);
}

TEST(Font, SetFontWithAnotherSizeMakesAPrivateCopy)
{
	auto context = COffscreenContext::create(CPoint(10, 10));
	auto font = makeOwned<CFontDesc>("Arial", 12);
	context->setFont(font, 20);
	ASSERT_NE(context->getFont(), font.get());
	EXPECT_EQ(context->getFont()->getSize(), 20);
	EXPECT_EQ(font->getSize(), 12) << "the caller's font is left alone";
	context->setFont(font);
	EXPECT_EQ(context->getFont(), font.get());
}

// Ink box of everything drawn (alpha > 0).
CRect inkBox(CBitmap* b)
{
	CRect box(1e9, 1e9, -1e9, -1e9);
	for (int y = 0; y < b->getHeight(); ++y)
		for (int x = 0; x < b->getWidth(); ++x)
			if (b->getPixel(x, y) >> 24)
				box.unite(CRect(x, y, x + 1, y + 1));
	return box;
}

TEST(Text, DrawStringPlacesTheBaselineByTheCapHeight)
{
	struct Case
	{
		CHoriTxtAlign align;
		double inkLeft;
	} cases[] = {
	    {kLeftText, 0.}, {kCenterText, 50. - 1706 * 12 / 4096.}, {kRightText, 100. - 1706 * 12 / 2048.}};
	auto font = makeOwned<CFontDesc>("Arial", 12);
	const double cap = font->getCapHeight();
	const double baseline = 40. - (20. / 2. - cap / 2.);
	for (const auto& c : cases)
	{
		auto bitmap = renderScene(CPoint(100, 50), [&](CDrawContext& ctx) {
			ctx.setFont(font);
			ctx.setFontColor(kBlackCColor);
			ctx.drawString("M", CRect(0, 20, 100, 40), c.align);
		});
		const CRect ink = inkBox(bitmap);
		// 'M' starts 168 units (1 px) right of its origin and sits on the baseline.
		EXPECT_NEAR(ink.left, c.inkLeft + 168 * 12 / 2048., 1.) << c.align;
		EXPECT_NEAR(ink.bottom, baseline, 1.) << c.align;
		EXPECT_NEAR(ink.top, baseline - cap, 1.) << c.align;
	}
}

TEST(Text, AliasedStringsHaveNoPartialPixels)
{
	auto coverage = [](bool antialias) {
		auto bitmap = renderScene(CPoint(60, 20), [&](CDrawContext& ctx) {
			ctx.setFontColor(kBlackCColor);
			ctx.drawString("Gain 7", CRect(0, 0, 60, 20), kLeftText, antialias);
		});
		int partial = 0, full = 0;
		for (int y = 0; y < 20; ++y)
			for (int x = 0; x < 60; ++x)
			{
				const int a = pixelAt(bitmap, x, y).alpha;
				partial += a > 0 && a < 255;
				full += a == 255;
			}
		return std::make_pair(partial, full);
	};
	const auto smooth = coverage(true), aliased = coverage(false);
	EXPECT_GT(smooth.first, 0);
	EXPECT_EQ(aliased.first, 0);
	EXPECT_GT(aliased.second, 20);
}

TEST(Text, TextPathIsTheGlyphOutline)
{
	auto context = COffscreenContext::create(CPoint(10, 10));
	auto font = makeOwned<CFontDesc>("Arial", 24);
	auto path = owned(context->createTextPath(font, "M"));
	ASSERT_TRUE(path);
	const CRect box = path->getBoundingBox();
	// Unhinted outline with the baseline at the ascent: the glyph box of 'M'
	// in Liberation Sans runs from x 168 to 1539 and from y 0 to 1409 units.
	EXPECT_NEAR(box.bottom, font->getAscent(), 0.05);
	EXPECT_NEAR(box.getHeight(), 1409 * 24 / 2048., 0.05);
	EXPECT_NEAR(box.left, 168 * 24 / 2048., 0.05);
	EXPECT_NEAR(box.getWidth(), (1539 - 168) * 24 / 2048., 0.05);

	EXPECT_FALSE(context->createTextPath(font, "")) << "nothing to outline";
	EXPECT_FALSE(context->createTextPath(nullptr, "M"));
	EXPECT_FALSE(context->createTextPath(font, "\xff\xfe")) << "invalid UTF-8";
}

TEST(Text, TextPathOfALongTextHoldsEveryGlyph)
{
	auto context = COffscreenContext::create(CPoint(10, 10));
	auto font = makeOwned<CFontDesc>("Arial", 12);
	auto shortPath = owned(context->createTextPath(font, "MIDI + Control Interface"));
	auto longPath = owned(context->createTextPath(font, "MIDI + Control Interface + Keyboard"));
	ASSERT_TRUE(shortPath && longPath);
	// " + Keyboard" adds about 70 px at 12 px; none of its glyphs is dropped.
	EXPECT_GT(longPath->getBoundingBox().getWidth(), shortPath->getBoundingBox().getWidth() + 50);
}

TEST(Text, LabelTruncatesAtTheTail)
{
	CTextLabel label(CRect(0, 0, 41, 20), "0123456789");
	label.setFont(kNormalFont);
	label.setTextTruncateMode(CTextLabel::kTruncateTail);
	// 41 px hold ".." (2 x 569 units) and five digits at 12 px.
	EXPECT_EQ(label.getTruncatedText().getString(), "01234..");
	label.setText("01");
	EXPECT_TRUE(label.getTruncatedText().empty()) << "fits: nothing truncated";
}

TEST(Text, MultiLineLabelBreaksAtNewlinesAndGrowsWithAutoHeight)
{
	CMultiLineTextLabel label(CRect(0, 0, 200, 10));
	label.setFont(kNormalFont);
	label.setAutoHeight(true);
	label.setText("one\ntwo\nthree");
	const double line = std::ceil(kNormalFont->getAscent() + kNormalFont->getDescent());
	EXPECT_EQ(label.getHeight(), 3 * line);
	auto context = COffscreenContext::create(CPoint(1, 1));
	context->setFont(kNormalFont);
	EXPECT_NEAR(label.getMaxLineWidth(), context->getStringWidth("three"), 0.01);
}

} // namespace
} // namespace nbtest
