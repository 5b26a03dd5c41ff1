// The icon buttons: the hover button's press and picture (with and without
// a bitmap), the corner icons' mouse area, the triangle's opacities, the
// check box's disabled state and the refresh button's spin.

#include "tests/toolkit/ToolkitTestSupport.h"

#include "artwork/SVGPathView.h"
#include "toolkit/buttons/QVCheckBox.h"
#include "toolkit/buttons/QVCornerIconButtons.h"
#include "toolkit/buttons/QVHoverButton.h"
#include "toolkit/buttons/QVSymbolButtons.h"
#include "toolkit/buttons/QV_RefreshButton.h"

#include "platform/gui/CDrawContext.h"

#include <functional>

using namespace toolkit_test;

namespace {

const CColor kBack(30, 30, 30, 255);

// A filled square bitmap of the size.
SharedPointer<CBitmap> squareBitmap(double side, const CColor& colour)
{
	auto context = COffscreenContext::create(CPoint(side, side));
	context->beginDraw();
	context->setFillColor(colour);
	context->drawRect(CRect(0, 0, side, side), kDrawFilled);
	context->endDraw();
	return shared(context->getBitmap());
}

} // namespace

// --- Clicks ---

TEST(IconButtonClicks, ByPlaceButtonAndState)
{
	using Make = std::function<QVControl*(IControlListener*)>;
	// In this 60 by 30 view the corner icons take the mouse from x 24 to 60, so x 40 hits and x 10
	// misses although both points lie within the view.
	const CRect corner(0, 0, 60, 30);
	const CRect square(10, 10, 40, 40);
	const CPoint inCorner(40, 15), outOfCorner(10, 15), centre(25, 25);
	auto bitmap = squareBitmap(10, CColor(0, 200, 0, 255));
	// The value is set to 1 before the box is disabled. An enabled box goes 1, 0, 1 over two
	// presses and a disabled one stays at 1, so both rows end at 1 and the report count, 2 or 0,
	// tells them apart.
	auto checkBox = [&](IControlListener* l, bool enabled) {
		auto* box =
		    new QVCheckBox(square, l, 1, 1.f, CColor(0, 0, 0, 255), 12, nullptr, nullptr, nullptr, nullptr);
		box->setValue(1);
		box->setEnabled(enabled);
		return box;
	};
	struct Case
	{
		const char* name;
		Make make;
		CPoint at;
		int32_t buttons;
		size_t reports; // after two presses
		float value;
	};
	const Case cases[] = {
	    // The hover button sets 1 on every press and never goes back to 0.
	    {"hover", [&](IControlListener* l) { return new QVHoverButton(square, l, 1, bitmap.get(), 1.f); },
	     centre, kLButton, 2, 1.f},
	    {"hover_right_no_bitmap",
	     [&](IControlListener* l) { return new QVHoverButton(square, l, 1, nullptr, 1.f); }, centre, kRButton,
	     2, 1.f},
	    // The corner icons take the mouse only in their top-right icon rect.
	    {"dots_inside", [&](IControlListener* l) { return new QVDotDotDot(corner, l, 1, 1.f, nullptr); },
	     inCorner, kLButton, 2, 0.f},
	    {"dots_outside", [&](IControlListener* l) { return new QVDotDotDot(corner, l, 1, 1.f, nullptr); },
	     outOfCorner, kLButton, 0, 0.f},
	    {"minimise_inside",
	     [&](IControlListener* l) { return new QVMinimizeButton(corner, l, 1, 1.f, nullptr); }, inCorner,
	     kLButton, 2, 0.f},
	    {"minimise_outside",
	     [&](IControlListener* l) { return new QVMinimizeButton(corner, l, 1, 1.f, nullptr); }, outOfCorner,
	     kLButton, 0, 0.f},
	    {"maximise_inside",
	     [&](IControlListener* l) { return new QVMaximizeButton(corner, l, 1, 1.f, nullptr); }, inCorner,
	     kLButton, 2, 0.f},
	    {"maximise_outside",
	     [&](IControlListener* l) { return new QVMaximizeButton(corner, l, 1, 1.f, nullptr); }, outOfCorner,
	     kLButton, 0, 0.f},
	    // Settings toggles; the triangle pushes.
	    {"settings", [&](IControlListener* l) { return new QVSettingsButton(square, l, 1, 1.f, nullptr); },
	     centre, kLButton, 2, 0.f},
	    {"triangle", [&](IControlListener* l) { return new QV_Triangle_Button(square, l, 1, 1.f, nullptr); },
	     centre, kLButton, 2, 0.f},
	    // The refresh button reports any press and keeps its value.
	    {"refresh_right",
	     [&](IControlListener* l) { return new QV_RefreshButton(square, l, 1, nullptr, 1.0); }, centre,
	     kRButton, 2, 0.f},
	    {"check_box", [&](IControlListener* l) { return checkBox(l, true); }, centre, kLButton, 2, 1.f},
	    {"check_box_disabled", [&](IControlListener* l) { return checkBox(l, false); }, centre, kLButton, 0,
	     1.f},
	};
	for (const Case& c : cases)
	{
		HeadlessFrame host(100, 60, kBack);
		RecordingListener listener;
		QVControl* control = c.make(&listener);
		host.frame->addView(control);
		// Two rounds are needed to tell setting from toggling: after one press both would read 1,
		// after two a toggle reads 0. The presses go to the host rather than the control, so the
		// mouse area decides whether they arrive.
		for (int i = 0; i < 2; ++i)
		{
			host.press(c.at, c.buttons);
			host.release(c.at, c.buttons);
		}
		EXPECT_EQ(listener.reports.size(), c.reports) << c.name;
		EXPECT_EQ(control->getValue(), c.value) << c.name;
	}
}

// --- Hover button ---

TEST(HoverButton, TheOutlineShowsOnlyWhileEnabledAndHoveredAlsoWithoutABitmap)
{
	struct Case
	{
		const char* name;
		bool bitmap;
		bool enabled;
		bool hovered;
		bool outline;
		// 200 is the opaque bitmap's green and 30 the bare background. A disabled button mixes the
		// two half and half: (200 + 30) / 2 = 115.
		int centreGreen;
	};
	const Case cases[] = {
	    {"rest", true, true, false, false, 200},
	    {"hovered", true, true, true, true, 200},
	    {"disabled_hovered", true, false, true, false, 115},
	    {"no_bitmap_hovered", false, true, true, true, 30},
	    {"no_bitmap_rest", false, true, false, false, 30},
	};
	for (const Case& c : cases)
	{
		HeadlessFrame host(100, 60, kBack);
		// The 10-pixel bitmap is centred in the 30-pixel view and covers 20 to 30 on both axes, so
		// the sample at (25, 25) hits it and the edge sample at x 10 stays clear of it.
		auto bitmap = squareBitmap(10, CColor(0, 200, 0, 255));
		auto* button =
		    new QVHoverButton(CRect(10, 10, 40, 40), nullptr, 7, c.bitmap ? bitmap.get() : nullptr, 1.f);
		host.frame->addView(button);
		button->setEnabled(c.enabled);
		button->setMouseOver(c.hovered);
		auto image = host.render();
		// The outline runs along the view's first pixel column.
		const CColor edge = pixelAt(image, 10, 25);
		EXPECT_EQ(edge.red > 150 && edge.green < 150, c.outline) << c.name;
		EXPECT_NEAR(pixelAt(image, 25, 25).green, c.centreGreen, 3) << c.name;
	}
}

TEST(HoverButton, TheBitmapIsCentredWithItsOffsetsRoundedHalfUp)
{
	struct Case
	{
		double width, height;
		CRect expected;
	};
	// The view is 30 by 20 with its origin at (10, 10). The offset is half the free space plus 0.5
	// with the fraction dropped, then added to the origin: a 10 by 10 bitmap gets 10 and 5, hence
	// left 20 and top 15. The bitmap's own size is kept, even when it exceeds the view.
	const CRect view(10, 10, 40, 30);
	const Case cases[] = {
	    {10, 10, CRect(20, 15, 30, 25)},
	    {11, 9, CRect(20, 16, 31, 25)}, // 9.5 + 0.5 and 5.5 + 0.5
	    {50, 40, CRect(1, 1, 51, 41)},  // larger than the view: -10 + 0.5 truncates to -9
	};
	for (const Case& c : cases)
		EXPECT_EQ(QVHoverButton::bitmapPlace(view, c.width, c.height), c.expected)
		    << c.width << "x" << c.height;
}

// --- Corner icon buttons ---

TEST(CornerIcons, TheIconRectIsTheMouseAreaAndKeepsTheHover)
{
	using Make = std::function<QVCornerIconButton*()>;
	const CRect rect(0, 0, 60, 30);
	const Make makers[] = {
	    [&] { return new QVDotDotDot(rect, nullptr, 1, 1.f, nullptr); },
	    [&] { return new QVMinimizeButton(rect, nullptr, 1, 1.f, nullptr); },
	    [&] { return new QVMaximizeButton(rect, nullptr, 1, 1.f, nullptr); },
	};
	for (const Make& make : makers)
	{
		HeadlessFrame host(100, 60, kBack);
		auto* button = make();
		host.frame->addView(button);
		// Nothing has been drawn yet, so the rect must already be valid from construction or
		// attachment. The left 24 pixels belong to the view but not to the icon.
		EXPECT_EQ(button->iconRect, CRect(24, 0, 60, 30));
		EXPECT_EQ(button->getMouseableArea(), CRect(24, 0, 60, 30));

		// Leaving the view while still inside the icon rect keeps the hover.
		button->mouseOver = true;
		CPoint inside(40, 15), outside(10, 15);
		// The exit handler judges by the point it is given, not by the mere fact that it was
		// called: x 40 lies in 24 to 60 and keeps the hover, x 10 clears it.
		button->onMouseExited(inside, CButtonState());
		EXPECT_TRUE(button->mouseOver);
		button->onMouseExited(outside, CButtonState());
		EXPECT_FALSE(button->mouseOver);
	}
}

TEST(CornerIcons, TheIconRectFollowsAWindowResize)
{
	HeadlessFrame host(100, 60, kBack);
	auto* dots = new QVDotDotDot(CRect(0, 0, 60, 30), nullptr, 1, 1.f, nullptr);
	host.frame->addView(dots);
	host.render();
	// Doubling the window takes the view from 60 by 30 to 120 by 60 and the icon's left edge from
	// 24 to 48. No draw follows, so the resize itself has to bring the rect up to date.
	host.resize(200, 120);
	EXPECT_EQ(dots->iconRect, CRect(48, 0, 120, 60));
}

// --- Triangle ---

TEST(TriangleButton, OpacityByActiveAndHover)
{
	struct Case
	{
		bool dimmed;
		bool hovered;
		double opacity;
	};
	// Hover adds 0.2 to a base of 0.5 when dimmed and 0.75 when not, giving 0.7 and 0.95.
	const Case cases[] = {{true, false, 0.5}, {true, true, 0.7}, {false, false, 0.75}, {false, true, 0.95}};
	for (const Case& c : cases)
	{
		// This button lives on the stack, so it must not be given to a frame, which would take
		// over its ownership; opacity() needs only the two flags set here.
		QV_Triangle_Button button(CRect(0, 0, 20, 20), nullptr, 1, 1.f, nullptr);
		button.setDimmed(c.dimmed);
		button.mouseOver = c.hovered;
		EXPECT_DOUBLE_EQ(button.opacity(), c.opacity) << c.dimmed << c.hovered;
	}
}

TEST(TriangleButton, PointsLeftOrRightOrDrawsNothing)
{
	HeadlessFrame host(100, 40, kBack);
	auto* left = new QV_Triangle_Button(CRect(0, 0, 30, 30), nullptr, 1, 1.f, nullptr);
	auto* right = new QV_Triangle_Button(CRect(35, 0, 65, 30), nullptr, 1, 1.f, nullptr);
	auto* none = new QV_Triangle_Button(CRect(70, 0, 100, 30), nullptr, 1, 1.f, nullptr);
	// Left is the direction a new button has; 1 points right, and the value 2 draws no triangle.
	right->direction = 1;
	none->direction = 2;
	for (auto* b : {left, right, none})
		host.frame->addView(b);
	auto image = host.render();
	EXPECT_NE(pixelAt(image, 27, 15), kBack); // left-pointing: wide at the right
	EXPECT_EQ(pixelAt(image, 2, 3), kBack);
	EXPECT_NE(pixelAt(image, 37, 15), kBack); // right-pointing: wide at the left
	EXPECT_EQ(pixelAt(image, 63, 3), kBack);
	EXPECT_EQ(pixelAt(image, 85, 15), kBack);
}

// --- Check box ---

TEST(CheckBox, ADisabledBoxGreysItsFaceAndMark)
{
	HeadlessFrame host(100, 40, kBack);
	const CColor boxColour(20, 20, 20, 255);
	auto* on =
	    new QVCheckBox(CRect(0, 0, 40, 30), nullptr, 1, 2.f, boxColour, 12, nullptr, "Box", "On", "Off");
	auto* disabled =
	    new QVCheckBox(CRect(50, 0, 90, 30), nullptr, 2, 2.f, boxColour, 12, nullptr, "Box", "On", "Off");
	host.frame->addView(on);
	host.frame->addView(disabled);
	on->setValue(1);
	disabled->setValue(1);
	disabled->setEnabled(false);
	EXPECT_FALSE(on->flashOnPress);

	auto image = host.render();
	// Box of 24 pixels at x 2..26, y 3..27: the tick passes (left + 0.383 b, top + 0.745 b).
	const CRect box = on->boxRect();
	// The side is the size 12 times the scale 2, and the top is (30 - 24) / 2 = 3, which centres
	// the box vertically.
	EXPECT_EQ(box, CRect(2, 3, 26, 27));
	// This gives 2 + 9.19 = 11 and 3 + 17.88 = 20 after truncation, so the marks are compared at
	// (11, 20) and, 50 pixels further right in the disabled box, at (61, 20).
	const int mx = int(box.left + 0.383 * 24), my = int(box.top + 0.745 * 24);
	const CColor mark = pixelAt(image, mx, my);
	const CColor grey = pixelAt(image, mx + 50, my);
	EXPECT_GT(mark.red, 150);
	EXPECT_LT(grey.red, mark.red - 40);
	EXPECT_GT(pixelAt(image, 58, 5).red, pixelAt(image, 8, 5).red + 20); // the greyed box face
}

// --- Refresh ---

TEST(RefreshButton, TurnsOnceAfterARestartAndStopsAfterTheWrapPast90Ticks)
{
	// With or without an icon path the spin has to follow the same timing, so both rounds run the
	// same steps.
	for (bool withStore : {true, false})
	{
		HeadlessFrame host(100, 60, kBack);
		SVGPathView* store = nullptr;
		if (withStore)
		{
			store = new SVGPathView(CRect(0, 0, 1, 1), 1.f);
			host.frame->addView(store);
		}
		auto* refresh = new QV_RefreshButton(CRect(10, 10, 50, 50), nullptr, 1,
		                                     store ? &store->mSVG_REFRESH : nullptr, 1.0);
		host.frame->addView(refresh);
		host.render();
		// setRestart only leaves a request; the spin begins at the next draw, hence no turning
		// before the second render.
		refresh->setRestart();
		EXPECT_FALSE(refresh->spinning());
		host.render();
		EXPECT_TRUE(refresh->spinning());

		struct Step
		{
			uint64_t advance;
			double angle;
			long ticks;
			bool spinning;
		};
		// The steps add up on one button and must run in order. A tick comes each 10 ms and turns
		// the icon by 2 degrees, so tick 180 stands at 360 and tick 181 would reach 362, which
		// wraps to 0. The last step shows that no further ticks are counted.
		const Step steps[] = {
		    {10, 2, 1, true},
		    {10 * 179, 360, 180, true}, // 360 is not past the wrap
		    {10, 0, 181, false},        // past 360 after more than 90 ticks: stop at 0
		    {1000, 0, 181, false},
		};
		for (const Step& s : steps)
		{
			host.loop.advance(s.advance);
			EXPECT_DOUBLE_EQ(refresh->angle, s.angle) << withStore << " +" << s.advance;
			EXPECT_EQ(refresh->ticks, s.ticks) << withStore << " +" << s.advance;
			EXPECT_EQ(refresh->spinning(), s.spinning) << withStore << " +" << s.advance;
		}
	}
}

TEST(RefreshButton, ARestartWhileTurningKeepsTheAngleAndCountsAgain)
{
	HeadlessFrame host(100, 60, kBack);
	auto* refresh = new QV_RefreshButton(CRect(10, 10, 50, 50), nullptr, 1, nullptr, 1.0);
	host.frame->addView(refresh);
	refresh->setRestart();
	host.render();
	host.loop.advance(10 * 150);
	EXPECT_DOUBLE_EQ(refresh->angle, 300);
	refresh->setRestart();
	host.render();
	// After the restart and a draw the count is back at 0 while the angle goes on from 150 * 2 =
	// 300, so the icon does not jump.
	EXPECT_EQ(refresh->ticks, 0);
	EXPECT_DOUBLE_EQ(refresh->angle, 300);
	// 31 ticks to the wrap: too few, so a whole further turn follows.
	host.loop.advance(10 * 31);
	// 300 + 31 * 2 = 362 wraps to 0, but 31 ticks do not exceed 90. The 181 ticks after that bring
	// the next wrap at a count of 212, which does, and the spin ends.
	EXPECT_DOUBLE_EQ(refresh->angle, 0);
	EXPECT_TRUE(refresh->spinning());
	host.loop.advance(10 * 181);
	EXPECT_DOUBLE_EQ(refresh->angle, 0);
	EXPECT_FALSE(refresh->spinning());
}

TEST(FurtherButtons, DrawWithoutHarmAtEmptyAndNegativeSizes)
{
	HeadlessFrame host(100, 60, kBack);
	auto bitmap = squareBitmap(10, CColor(0, 200, 0, 255));
	// The first rect has no area, and the second has its right and bottom before its left and top,
	// giving a width and height of -10.
	const CRect rects[] = {CRect(10, 10, 10, 10), CRect(30, 30, 20, 20)};
	for (const CRect& r : rects)
	{
		auto* hover = new QVHoverButton(r, nullptr, 1, bitmap.get(), 1.f);
		hover->setMouseOver(true);
		host.frame->addView(hover);
		host.frame->addView(new QVHoverButton(r, nullptr, 1, nullptr, 1.f));
		host.frame->addView(new QVDotDotDot(r, nullptr, 1, 1.f, nullptr));
		host.frame->addView(new QVMinimizeButton(r, nullptr, 1, 1.f, nullptr));
		host.frame->addView(new QVMaximizeButton(r, nullptr, 1, 1.f, nullptr));
		host.frame->addView(new QVSettingsButton(r, nullptr, 1, 1.f, nullptr));
		host.frame->addView(new QV_Triangle_Button(r, nullptr, 1, 1.f, nullptr));
		auto* refresh = new QV_RefreshButton(r, nullptr, 1, nullptr, 1.0);
		refresh->setRestart();
		host.frame->addView(refresh);
		for (float box : {0.f, -4.f})
		{
			auto* check = new QVCheckBox(r, nullptr, 1, 1.f, CColor(0, 0, 0, 255), box, nullptr, nullptr,
			                             nullptr, nullptr);
			check->setValue(1);
			host.frame->addView(check);
		}
	}
	EXPECT_TRUE(host.render());
	// 3000 ms is 300 ticks of the refresh button, more than the 181 of a full turn, so the second
	// render comes after any spin has ended.
	host.loop.advance(3000);
	EXPECT_TRUE(host.render());
}
