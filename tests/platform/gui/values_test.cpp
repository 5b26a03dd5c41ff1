// Value types: rectangles, colours and transforms.
#include "tests/platform/gui/GuiTestSupport.h"

#include <cmath>

namespace nbtest {
namespace {

// Fixes the conventions of the small gui value types by fixed tables and hand-worked numbers:
// which edges belong to a rectangle, how colours convert and round, in which order transforms
// apply, and how button states and messages compare. The tests share no state, so each can be read
// and changed alone.
TEST(Rect, PointInsideIncludesLeftTopAndExcludesRightBottom)
{
	const CRect r(10, 20, 30, 40);
	struct Case
	{
		CPoint p;
		bool inside;
	} cases[] = {
	    {{10, 20}, true},  {{29.999, 39.999}, true}, {{30, 25}, false},
	    {{15, 40}, false}, {{9.999, 25}, false},
	};
	for (const auto& c : cases)
		EXPECT_EQ(r.pointInside(c.p), c.inside) << c.p.x << "," << c.p.y;
}

TEST(Rect, BoundCollapsesAnEmptyIntersectionToALine)
{
	CRect r(0, 0, 10, 10);
	// The left edge becomes max(0, 20) = 20 and the right edge min(10, 30) = 10, which is then
	// raised to the left edge. The width is so 0 and not -10, while y keeps the real overlap from
	// 5 to 8.
	r.bound(CRect(20, 5, 30, 8));
	EXPECT_EQ(r, CRect(20, 5, 20, 8));
	EXPECT_TRUE(r.isEmpty());
}

TEST(Rect, IsNeverNormalisedImplicitly)
{
	CRect r(50, 0, 10, 10); // drawn leftward on purpose
	r.offset(5, 5);
	EXPECT_EQ(r, CRect(55, 5, 15, 15));
	EXPECT_EQ(r.getWidth(), -40);
	// Swaps only the sides that are in the wrong order, here left and right.
	r.normalize();
	EXPECT_EQ(r, CRect(15, 5, 55, 15));
}

TEST(Color, FromRgbaReadsRedFromTheTopByteAndAlphaFromTheLowByte)
{
	// Four different bytes, so that any two swapped channels show.
	EXPECT_EQ(CColor::fromRGBA(0x11223344), CColor(0x11, 0x22, 0x33, 0x44));
	EXPECT_EQ(CColor::fromRGBA(0xFF000080), CColor(255, 0, 0, 128));
}

TEST(Color, HslTable)
{
	// Greys have no hue, and 0 is expected for it. In the last row the maximum is 191 and the
	// minimum 64: lightness 255/510 = 0.5, saturation 127/255 = 0.498, hue 240 - 60 * 64/127 =
	// 209.764.
	struct Case
	{
		CColor c;
		double h, s, l;
	} cases[] = {
	    {{255, 0, 0}, 0., 1., 0.5},     {{0, 255, 0}, 120., 1., 0.5},
	    {{0, 0, 255}, 240., 1., 0.5},   {{255, 255, 255}, 0., 0., 1.},
	    {{0, 0, 0}, 0., 0., 0.},        {{128, 128, 128}, 0., 0., 128 / 255.},
	    {{255, 0, 255}, 300., 1., 0.5}, {{64, 128, 191}, 209.764, 0.4980, 0.5},
	};
	for (const auto& c : cases)
	{
		double h, s, l;
		c.c.toHSL(h, s, l);
		EXPECT_NEAR(h, c.h, 0.01) << int(c.c.red) << "," << int(c.c.green) << "," << int(c.c.blue);
		EXPECT_NEAR(s, c.s, 0.001);
		EXPECT_NEAR(l, c.l, 0.001);
		// Starts with unrelated channels and an alpha of 77, to show that fromHSL replaces the
		// former and leaves the latter.
		CColor back(1, 2, 3, 77);
		back.fromHSL(h, s, l);
		EXPECT_EQ(back, CColor(c.c.red, c.c.green, c.c.blue, 77))
		    << "round trip keeps the channels and the alpha";
	}
}

TEST(Color, FromHslGivesEachSixtyDegreeSectorItsChannels)
{
	// Mid-sector hues at full saturation: one channel full, one half, one
	// off; hues outside 0..360 wrap.
	const struct
	{
		double hue;
		CColor expected;
	} cases[] = {
	    {30., CColor(255, 128, 0)},  {90., CColor(128, 255, 0)},  {150., CColor(0, 255, 128)},
	    {210., CColor(0, 128, 255)}, {270., CColor(128, 0, 255)}, {330., CColor(255, 0, 128)},
	    {360., CColor(255, 0, 0)},   {-30., CColor(255, 0, 128)}, {750., CColor(255, 128, 0)},
	};
	for (const auto& c : cases)
	{
		CColor colour;
		// The half channel is 127.5 and rounds up to 128. Hues wrap by whole turns: 750 is 30, and
		// -30 is 330.
		colour.fromHSL(c.hue, 1., 0.5);
		EXPECT_EQ(colour, c.expected) << "hue " << c.hue;
	}
}

TEST(Color, FromHslClampsOutOfRangeLightness)
{
	CColor c;
	c.fromHSL(0., 1., 1.7);
	EXPECT_EQ(c, CColor(255, 255, 255));
	c.fromHSL(0., 1., -0.3);
	EXPECT_EQ(c, CColor(0, 0, 0));
}

TEST(Color, LightnessIsHalfMaxPlusHalfMin)
{
	EXPECT_EQ(CColor(255, 0, 0).getLightness(), 127);
	// Each half is cut to an integer before the sum: 201/2 = 100 and 51/2 = 25 give 125, where
	// halving the sum of 252 would give 126.
	EXPECT_EQ(CColor(201, 100, 51).getLightness(), 100 + 25);
}

TEST(Transform, RotationIsClockwiseOnScreenAndComposesInOrder)
{
	CPoint p(10, 0);
	CGraphicsTransform().rotate(90).transform(p);
	EXPECT_NEAR(p.x, 0., 1e-12);
	EXPECT_NEAR(p.y, 10., 1e-12);

	// Scale, then place, then turn about a centre.
	CGraphicsTransform t;
	// Chained calls apply in the order written: (5, 5) is scaled to (10, 10), moved to (110, 10)
	// and turned about (100, 0) to (90, -10).
	t.scale(2, 2).translate(100, 0).rotate(180, CPoint(100, 0));
	CPoint q(5, 5);
	t.transform(q);
	EXPECT_NEAR(q.x, 90., 1e-9);
	EXPECT_NEAR(q.y, -10., 1e-9);

	CPoint r(q);
	t.inverse().transform(r);
	EXPECT_NEAR(r.x, 5., 1e-9);
	EXPECT_NEAR(r.y, 5., 1e-9);

	// (a * b) applies b first.
	const auto a = CGraphicsTransform().translate(7, 0);
	const auto b = CGraphicsTransform().scale(3, 3);
	CPoint s(1, 1);
	(a * b).transform(s);
	// Scaled to (3, 3), then moved to (10, 3). Applying a first would give (24, 3).
	EXPECT_EQ(s, CPoint(10, 3));
}

TEST(ButtonState, LeftButtonMeansOnlyTheLeftButton)
{
	// Modifier keys do not count against the left button, but a second mouse button does.
	EXPECT_TRUE(CButtonState(kLButton | kShift).isLeftButton());
	EXPECT_FALSE(CButtonState(kLButton | kRButton).isLeftButton());
	EXPECT_EQ(CButtonState(kLButton | kShift | kControl).getModifierState(), kShift | kControl);
	// The numbers themselves are fixed here, so a reordered or renumbered constant fails.
	EXPECT_EQ(kShift, 0x10);
	EXPECT_EQ(kControl, 0x20);
	EXPECT_EQ(kAlt, 0x40);
	EXPECT_EQ(kDoubleClick, 0x400);
	EXPECT_EQ(VKEY_RETURN, 4);
	EXPECT_EQ(VKEY_ESCAPE, 6);
}

TEST(Messages, CompareByPointerOrByContent)
{
	// A string with storage of its own: its address differs from that of kMsgTimer, so only a
	// comparison of the content can match.
	const std::string copy = "timer fired";
	EXPECT_TRUE(isMessage(kMsgTimer, kMsgTimer));
	EXPECT_TRUE(isMessage(copy.c_str(), kMsgTimer));
	EXPECT_FALSE(isMessage(kMsgNewFocusView, kMsgTimer));
	// A null message matches nothing, and is not read as a string.
	EXPECT_FALSE(isMessage(nullptr, kMsgTimer));
}

} // namespace
} // namespace nbtest
