// The main page's geometry: every rectangle as a fraction of the layout's
// size, so a doubled window doubles each one.
#include "app/editor/OXCLayout.h"

#include "platform/gui/CFrame.h"
#include "toolkit/views/QVContainer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using VSTGUI::CRect;

namespace {

// A frame holding the layout and its main container, as the tests measure them. The last layout
// argument is the scale against a 500 wide design: 1 at 500, 2 at 1000. The views belong to the
// frame once added, and close() lets go of frame and views together, so nothing is deleted here.
struct Layout
{
	explicit Layout(double w, double h)
	    : frame(new VSTGUI::CFrame(CRect(0, 0, w, h))),
	      layout(new OXCLayout(CRect(0, 0, w, h), {127, 127, 127, 255}, {127, 127, 127, 255}, 0, 0, w / 500))
	{
		frame->open(nullptr);
		frame->addView(layout);
		// Built after the layout because its rectangle comes from getMainArea; the layout is then
		// pointed back at it before a test asks for any rectangle.
		main = new QVContainer(layout->getMainArea(), static_cast<float>(w / 500), nullptr, nullptr);
		frame->addView(main);
		layout->mainContainer = main;
	}
	~Layout() { frame->close(); }
	VSTGUI::CFrame* frame;
	OXCLayout* layout;
	QVContainer* main;
};

::testing::AssertionResult near(const CRect& a, const CRect& b, double tolerance = 1e-6)
{
	// The tolerance is absolute and applies to each edge separately, so a rectangle of the right
	// size in the wrong place fails.
	if (std::abs(a.left - b.left) <= tolerance && std::abs(a.top - b.top) <= tolerance &&
	    std::abs(a.right - b.right) <= tolerance && std::abs(a.bottom - b.bottom) <= tolerance)
		return ::testing::AssertionSuccess();
	return ::testing::AssertionFailure()
	       << "(" << a.left << ", " << a.top << ", " << a.right << ", " << a.bottom << ") vs (" << b.left
	       << ", " << b.top << ", " << b.right << ", " << b.bottom << ")";
}

// Scales position as well as size, which fits because both frames start at 0, 0.
CRect doubled(const CRect& r) { return CRect(2 * r.left, 2 * r.top, 2 * r.right, 2 * r.bottom); }

OX_PedalType type(int t) { return static_cast<OX_PedalType>(t); }

} // namespace

TEST(OXCLayout, MainAreaAndJackPanelAtTheDesignSize)
{
	Layout l(500, 300);
	// The area is 251.136 high, so its top lies at 48.864; 35 is left free at the left, which
	// leaves a width of 465.
	EXPECT_TRUE(near(l.layout->getMainArea(), CRect(35, 300 - 0.83712 * 300, 500, 300)));
	const double h = 0.83712 * 300;
	// Measured from the main area's own corner, not the window's: the top is 50.2272, exactly
	// where the mode bar below ends.
	EXPECT_TRUE(near(l.layout->mainRect, CRect(0, 0.2 * h, 465, h)));
	EXPECT_TRUE(near(l.layout->getModeBar(), CRect(0, 0.1 * h, 465, 0.2 * h)));
	EXPECT_FLOAT_EQ(l.layout->selectorRowY, 0.114f);
}

// Doubling the window doubles every rectangle the layout answers.
TEST(OXCLayout, DoublingTheWindowDoublesEveryRectangle)
{
	Layout small(500, 300);
	Layout big(1000, 600);
	struct Probe
	{
		// Names the rectangle in a failure, since the checks share one loop.
		std::string name;
		std::function<CRect(OXCLayout&)> rect;
	};
	std::vector<Probe> probes = {{"main rect", [](OXCLayout& l) { return l.mainRect; }},
	                             {"mode bar", [](OXCLayout& l) { return l.getModeBar(); }}};
	for (int t = 0; t <= 10; ++t)
	{
		// The lambdas run after this loop has ended, so they hold `t` and `i` by value.
		probes.push_back(
		    {"pedal " + std::to_string(t), [t](OXCLayout& l) { return l.getPedalSize(type(t)); }});
		probes.push_back({"mode2 " + std::to_string(t), [t](OXCLayout& l) { return l.getMode2(type(t)); }});
		for (int i = 0; i < 3; ++i)
			probes.push_back({"incdec " + std::to_string(t) + "/" + std::to_string(i),
			                  [t, i](OXCLayout& l) { return l.getIncDecRect(type(t), i); }});
	}
	for (int i = 0; i < 4; ++i)
		probes.push_back({"exp " + std::to_string(i), [i](OXCLayout& l) { return l.getExpControlRect(i); }});
	for (const auto& p : probes)
	{
		SCOPED_TRACE(p.name);
		EXPECT_TRUE(near(p.rect(*big.layout), doubled(p.rect(*small.layout)), 1e-6));
	}
	// Keystroke icons are snapped to whole pixels: doubled within a pixel.
	for (int t : {0, 1, 3, 6, 7})
		for (int i = 0; i < 3; ++i)
			for (int side : {0, 1})
			{
				SCOPED_TRACE("key " + std::to_string(t) + "/" + std::to_string(i));
				// The tolerance is wider here because doubling also doubles the small layout's
				// snapping error: half a pixel becomes one, and the big layout may add half of its
				// own.
				const auto mode = static_cast<OX_PedalMode>(15);
				EXPECT_TRUE(near(big.layout->getKeyboardIcon(i, type(t), mode, side),
				                 doubled(small.layout->getKeyboardIcon(i, type(t), mode, side)), 2.0));
			}
}

TEST(OXCLayout, SameRectanglesForEquivalentArguments)
{
	Layout l(700, 420);
	OXCLayout& g = *l.layout;
	// Type 9 has no kind: the widened pedal panel.
	const CRect& m = g.mainRect;
	EXPECT_TRUE(near(g.getPedalSize(type(9)),
	                 CRect(0, m.top + 0.005 * m.getHeight(), m.getWidth(), m.top + 0.875 * m.getHeight())));
	// An index past the last field gives the same rectangle as the last one: 5 acts as 2 for type
	// 6, while type 0 has a single rectangle for 0 and 2.
	EXPECT_TRUE(near(g.getIncDecRect(type(6), 5), g.getIncDecRect(type(6), 2)));
	EXPECT_TRUE(near(g.getIncDecRect(type(0), 2), g.getIncDecRect(type(0), 0)));
	const CRect mode0 = g.getMode2(type(0));
	const CRect mode3 = g.getMode2(type(3));
	// Narrower but right-aligned, so the left edge moves in by 14% of type 0's width.
	EXPECT_NEAR(mode3.getWidth(), 0.86 * mode0.getWidth(), 1e-9);
	EXPECT_NEAR(mode3.right, mode0.right, 1e-9);
	for (int mode : {0, 15})
		for (int side : {0, 1})
			EXPECT_TRUE(near(g.getKeyboardIcon(1, type(1), static_cast<OX_PedalMode>(mode), side),
			                 g.getKeyboardIcon(0, type(1), static_cast<OX_PedalMode>(mode), side)));
	// Mode 15 puts the two icons of a cell side by side.
	const CRect plain = g.getKeyboardIcon(0, type(0), static_cast<OX_PedalMode>(0), 0);
	const CRect right = g.getKeyboardIcon(0, type(0), static_cast<OX_PedalMode>(15), 1);
	const CRect left = g.getKeyboardIcon(0, type(0), static_cast<OX_PedalMode>(15), 0);
	// The two icons move 0.52 of a plain icon's width to either side, so their left edges are 1.04
	// widths apart. The 1.5 allows for whole-pixel snapping.
	EXPECT_NEAR(right.left - plain.left, 0.52 * plain.getWidth(), 1.5);
	EXPECT_NEAR(plain.left - left.left, 0.52 * plain.getWidth(), 1.5);
	EXPECT_NEAR(plain.getWidth() / plain.getHeight(), 3.3217, 0.2);
}

TEST(OXCLayout, ExpressionFieldsStackDownThePedalPanel)
{
	Layout l(500, 300);
	for (int i = 1; i < 4; ++i)
	{
		// Each field is compared with the one above it, so the loop starts at 1.
		const CRect above = l.layout->getExpControlRect(i - 1);
		const CRect r = l.layout->getExpControlRect(i);
		EXPECT_NEAR(r.left, above.left, 1e-9);
		// A field fills 70% of its step: one 14 high would be followed 20 further down, leaving a
		// gap of 6.
		EXPECT_NEAR(r.top - above.top, above.getHeight() / 0.7, 1e-9);
	}
}
