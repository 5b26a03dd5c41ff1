// The meter knob's drawing: which segments are made for the meter and
// control styles (edge cases included), and golden pictures of the styles.

#include "tests/support/ProgramPath.h"
#include "tests/toolkit/FontCheck.h"
#include "tests/toolkit/ToolkitTestSupport.h"

#include "toolkit/knobs/QVMeterKnob.h"
#include "toolkit/knobs/QVMeterKnobInside.h"

#include "platform/gui/CGraphicsPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <vector>

using namespace VSTGUI;
using toolkit_test::HeadlessFrame;

namespace {

::testing::AssertionResult matchesGolden(CBitmap* image, const std::string& name)
{
	return toolkit_test::matchesGolden(image, test_support::programPath(NB_KNOBS_GOLDEN_DIR), name);
}

QVMeterKnob* makeKnob(const CRect& r, const char* name = "Knob")
{
	return new QVMeterKnob(r, nullptr, 1, name, "Knob", "", 0, 100, 0, 50, 1.f, nullptr, nullptr);
}

// The value span (start, end) of a ring sector, read back from its arcs.
std::pair<double, double> sectorSpan(CGraphicsPath* path)
{
	// Ring values run clockwise over 270 degrees from 135, so an arc starting at 270 reads back as
	// (270 - 135) / 270 = 0.5. The first arc found decides, since the start and end of the sector
	// are the same value span on it.
	for (const auto& e : path->getElements())
		if (e.type == CGraphicsPath::Element::kArc)
			return {(e.startAngle - 135) / 270, (e.endAngle - 135) / 270};
	// A path without arcs gives a span outside 0 to 1, so the near checks on it fail instead of
	// matching a real segment by chance.
	return {-1, -1};
}

class KnobDrawing : public ::testing::Test
{
protected:
	HeadlessFrame window{120, 120, CColor(40, 44, 52)};
	// The frame owns the knob once it is added; this pointer is only for the tests to reach it.
	QVMeterKnob* knob = nullptr;

	void SetUp() override
	{
		knob = makeKnob(CRect(0, 0, 120, 120));
		window.frame->addView(knob);
	}
};

// Styles 0, 2 and 5 fill from 0 to the meter. Style 6 draws a narrow mark, 0.007 to each side of
// 0.3, which turns into a fixed piece 0.02 long at either end of the ring. Style 4 fills from the
// value to the meter but stops at the buddy: with the buddy at 0.8 a meter of 1.0 ends at 0.8.
TEST_F(KnobDrawing, MeterSegmentsByStyle)
{
	struct Case
	{
		int style;
		float value, buddy, meter;
		double from, to;
	} cases[] = {
	    {0, 0.5f, 0, 0.6f, 0, 0.6},       {2, 0.5f, 0, 0.8f, 0, 0.8},      {5, 0.3f, 0, 0.9f, 0, 0.9},
	    {6, 0.5f, 0, 0.3f, 0.293, 0.307}, {6, 0.5f, 0, 0.003f, 0, 0.02},   {6, 0.5f, 0, 0.995f, 0.98, 1},
	    {4, 0.2f, 0.8f, 0.5f, 0.2, 0.5},  {4, 0.2f, 0.8f, 1.0f, 0.2, 0.8},
	};
	// One knob serves all the cases, so each case sets all four inputs and leaves nothing to the
	// case before it. The meter comes last, when the value, buddy and style it is measured against
	// are in place.
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << "style " << c.style << " meter " << c.meter);
		knob->setValue(c.value);
		knob->setBuddyValue(c.buddy);
		knob->setMeterStyle(c.style);
		knob->setMeter(c.meter);
		// The segments in made are built while drawing, so they can be read only after a render.
		window.render();
		// This has to be an assert, because sectorSpan follows the pointer without a check.
		ASSERT_TRUE(knob->made.meter);
		const auto span = sectorSpan(knob->made.meter);
		EXPECT_NEAR(span.first, c.from, 1e-6);
		EXPECT_NEAR(span.second, c.to, 1e-6);
	}
}

TEST_F(KnobDrawing, NoMeterSegmentWithoutAMeterOrARange)
{
	knob->setValue(0.5f);
	for (int style = 0; style <= 6; ++style)
	{
		knob->setMeterStyle(style);
		window.render();
		EXPECT_FALSE(knob->made.meter) << "style " << style << " before any meter";
	}
	// With the value at 0.5, a buddy of 0.5 leaves a range of no length and 0.2 a reversed one.
	// Neither may produce a segment.
	for (float buddy : {0.5f, 0.2f})
	{
		// Cleared so that each pass judges only what its own render makes.
		knob->made.meter = nullptr;
		knob->setMeterStyle(4);
		knob->setBuddyValue(buddy);
		knob->setMeter(0.7f);
		window.render();
		EXPECT_FALSE(knob->made.meter) << "style 4 with the buddy at " << buddy;
	}
}

// Style 3 splits the ring at the value, here 0 to 0.4 and 0.4 to 1. Style 4 changes sides at the
// middle: 0.7 is drawn as 0 to 0.7, while 0.3 is drawn as 0.3 to 1.
TEST_F(KnobDrawing, ControlSegmentsByStyle)
{
	knob->setValue(0.4f);
	knob->setControlStyle(3);
	window.render();
	ASSERT_TRUE(knob->made.control);
	ASSERT_TRUE(knob->made.controlRest);
	EXPECT_NEAR(sectorSpan(knob->made.control).second, 0.4, 1e-6);
	EXPECT_NEAR(sectorSpan(knob->made.controlRest).first, 0.4, 1e-6);
	EXPECT_NEAR(sectorSpan(knob->made.controlRest).second, 1, 1e-6);

	knob->setControlStyle(2);
	knob->setValue(0);
	window.render();
	// The style 3 render above left a control segment behind, so this also shows that a stale one
	// is dropped when there is nothing to draw.
	EXPECT_FALSE(knob->made.control) << "style 2 at 0 draws nothing";

	knob->setControlStyle(4);
	knob->setValue(0.7f);
	window.render();
	ASSERT_TRUE(knob->made.control);
	EXPECT_NEAR(sectorSpan(knob->made.control).second, 0.7, 1e-6) << "above the middle: 0 to the value";
	knob->setValue(0.3f);
	window.render();
	EXPECT_NEAR(sectorSpan(knob->made.control).first, 0.3, 1e-6) << "below: the value to 1";
}

// The ring is 0.73 of the view's width: 87.6 pixels at 120 and 175.2 at 240. A path kept from
// before the resize would still measure 87.6 and fail the second check.
TEST_F(KnobDrawing, ResizeDropsThePathsAndFollowsTheWindow)
{
	knob->setValue(0.5f);
	knob->setControlStyle(1);
	window.render();
	ASSERT_TRUE(knob->made.ring);
	EXPECT_NEAR(knob->made.ring->getBoundingBox().getWidth(), 120 * 0.73, 1);
	window.resize(240, 240);
	window.render();
	ASSERT_TRUE(knob->made.ring);
	EXPECT_NEAR(knob->made.ring->getBoundingBox().getWidth(), 240 * 0.73, 1);
	// The value font scales with the ring: 240 x 0.3 x 0.73 = 52.56.
	EXPECT_NEAR(knob->made.valueFont->getSize(), 240 * 0.3 * 0.73, 1e-9);
}

TEST_F(KnobDrawing, PicturesFollowTheState)
{
	knob->setValue(0.5f);
	auto first = window.render();
	auto same = window.render();
	// Counts the pixels that differ in the half-open area, so right and bottom themselves are not
	// read and the full picture stays within its 120 pixels.
	auto differing = [](CBitmap* a, CBitmap* b, const CRect& area) {
		int n = 0;
		for (int y = int(area.top); y < int(area.bottom); ++y)
			for (int x = int(area.left); x < int(area.right); ++x)
				n += a->getPixel(x, y) != b->getPixel(x, y);
		return n;
	};
	const CRect all(0, 0, 120, 120);
	// Two renders of one state must agree to the pixel, or the difference counts below would prove
	// nothing.
	EXPECT_EQ(differing(first, same, all), 0);
	knob->setValue(0.9f);
	auto changed = window.render();
	EXPECT_GT(differing(first, changed, CRect(35, 45, 85, 75)), 20) << "the value text follows the value";
	knob->setHover(true);
	auto hovered = window.render();
	EXPECT_GT(differing(changed, hovered, CRect(0, 0, 120, 10)), 20) << "the glow shows at the top";
	knob->setHover(false);
	// Value and hover both have to be restored here, since the whole picture is compared with the
	// first one.
	knob->setValue(0.5f);
	EXPECT_EQ(differing(first, window.render(), all), 0) << "back to the first picture";
	// The name is written straight into its buffer, with no setter run, so the next render has to
	// pick it up by itself.
	std::snprintf(knob->name, sizeof(knob->name), "%s", "Other");
	EXPECT_GT(differing(first, window.render(), CRect(0, 96, 120, 120)), 20) << "a new name is painted";
}

// Numbers that are not fractions, and views without size, draw without
// a fault (the sanitizer builds check the conversions on the way).
TEST(KnobBadInput, OutOfRangeNumbersAndEmptySizes)
{
	HeadlessFrame window(200, 100);
	// An ordinary knob, one of no size, one with its edges swapped (-20 by -20) and one smaller
	// than a pixel.
	const CRect rects[] = {CRect(0, 0, 60, 60), CRect(70, 0, 70, 0), CRect(100, 50, 80, 30),
	                       CRect(120, 0, 120.4, 0.4)};
	const float odd[] = {std::nanf(""), std::numeric_limits<float>::infinity(),
	                     -std::numeric_limits<float>::infinity(), -5.f, 7.f};
	for (const CRect& r : rects)
	{
		auto* k = makeKnob(r);
		window.frame->addView(k);
		// Control style 4 and a visible buddy bring the extra drawing for them into each of the
		// renders below.
		k->setControlStyle(4);
		k->setHasBuddy(true);
		k->buddyDisplay = 2;
		// Five numbers in seven styles make 35 renders for each rectangle. Earlier knobs stay in
		// the frame and are drawn again with the later ones.
		for (float v : odd)
		{
			for (int style = 0; style <= 6; ++style)
			{
				k->setMeterStyle(style);
				k->setValue(v);
				k->setMeter(v);
				k->setBuddyValue(v);
				k->flashKnob(v);
				window.render();
				EXPECT_TRUE(std::isfinite(k->getValue()));
				EXPECT_GE(k->meterLevel, 0);
				EXPECT_LE(k->meterLevel, 1);
				EXPECT_GE(k->meterExcess, 0);
				EXPECT_LE(k->meterExcess, 1);
				EXPECT_TRUE(k->buddyValue >= 0 && k->buddyValue <= 1);
				EXPECT_TRUE(k->flashColour >= 0 && k->flashColour <= 1);
			}
		}
		// A full drag is three view heights long, which is 0 for the empty rectangle and negative
		// for the swapped one. The value must come out finite all the same.
		CPoint p = r.getCenter();
		k->onMouseMoved(p, CButtonState());
		k->onMouseDown(p, CButtonState(kLButton));
		p.y -= 50;
		k->onMouseMoved(p, CButtonState(kLButton));
		k->onMouseUp(p, CButtonState(kLButton));
		EXPECT_TRUE(std::isfinite(k->getValue()));
	}
}

// The knob's styles on a dark panel, three knobs to a row.
void drawSheet(CFrame* frame, const std::vector<std::function<void(QVMeterKnob&)>>& setups)
{
	for (size_t i = 0; i < setups.size(); ++i)
	{
		// Four columns of 90 pixels, with whole-number division for the row: i = 5 lands at x =
		// 90, y = 90.
		const double x = (i % 4) * 90, y = (i / 4) * 90;
		auto* k = makeKnob(CRect(x, y, x + 90, y + 90), "Knob");
		frame->addView(k);
		k->setValue(0.6f);
		// The setup runs after the common value of 0.6, so it can replace it.
		setups[i](*k);
	}
}

TEST(KnobPictures, StylesAndEdgeCases)
{
	std::vector<std::function<void(QVMeterKnob&)>> setups;
	// The style is captured by value because the setups run later, in drawSheet, when this loop is
	// over.
	for (int style = 0; style <= 6; ++style)
		setups.push_back([style](QVMeterKnob& k) {
			k.setMeterStyle(style);
			k.setHasBuddy(style == 4);
			k.setBuddyValue(0.9f);
			k.setMeter(style == 6 ? 0.3f : 0.8f);
		});
	for (int style = 1; style <= 4; ++style)
		setups.push_back([style](QVMeterKnob& k) {
			k.setValue(style == 3 ? 0.4f : 0.7f);
			k.setControlStyle(style);
		});
	setups.push_back([](QVMeterKnob& k) {
		k.setMeterStyle(6);
		k.setMeter(0.003f);
	});
	setups.push_back([](QVMeterKnob& k) {
		k.setMeterStyle(6);
		k.setMeter(0.995f);
	});
	// The buddy at 0.3 lies below the common value of 0.6, so style 4 has no range to fill
	// although the buddy is on.
	setups.push_back([](QVMeterKnob& k) {
		k.setMeterStyle(4);
		k.setHasBuddy(true);
		k.setBuddyValue(0.3f);
		k.setMeter(0.9f);
	});
	setups.push_back([](QVMeterKnob& k) {
		k.setHover(true);
		k.setDrawIndicatorOverKnob(true);
	});
	setups.push_back([](QVMeterKnob& k) { k.setCalibrate(true); });

	// Sixteen setups fill four rows of four, 360 pixels each way. A further setup would fall
	// outside the window.
	HeadlessFrame window(360, 360, CColor(40, 44, 52));
	drawSheet(window.frame, setups);
	// The run loop is not advanced in this test, so no fade falls between this render and the
	// pictures compared after it.
	window.render();
	EXPECT_TRUE(matchesGolden(window.render(), "knob_styles"));
	window.resize(720, 720);
	EXPECT_TRUE(matchesGolden(window.render(), "knob_styles_x2"));
}

TEST(KnobPictures, InnerKnobFlashAndOff)
{
	HeadlessFrame window(270, 90, CColor(40, 44, 52));
	auto* outer = makeKnob(CRect(0, 0, 90, 90), "Outer");
	window.frame->addView(outer);
	outer->setValue(0.3f);
	outer->buddyDisplay = 2;
	outer->centreValueText = false;
	// The inner knob takes its place from the outer one, so the outer knob must exist first. Being
	// added later, it is also drawn on top.
	auto* inner = new QVMeterKnobInside(outer->getBuddyRect(), nullptr, 2, "In", "In", "", 0, 1, 0, 0.8f, 1.f,
	                                    nullptr, outer);
	window.frame->addView(inner);
	auto* flash = makeKnob(CRect(90, 0, 180, 90), "Flash");
	window.frame->addView(flash);
	flash->setValue(0.5f);
	flash->flashKnob(1);
	auto* off = makeKnob(CRect(180, 0, 270, 90), "Off");
	window.frame->addView(off);
	// The flag has to be set before the value, because setValue is what settles whether the knob
	// is dimmed.
	off->offAtZero = true;
	off->setValue(0);
	EXPECT_TRUE(matchesGolden(window.render(), "knob_inner_flash_off"));
	// The second knob covers x from 90 to 180, so this pixel lies just above its centre, on the
	// disc.
	const CColor disc = toolkit_test::pixelAt(window.render(), 135, 40);
	EXPECT_GT(disc.red, 150) << "the flash tints the disc red";
	EXPECT_LT(disc.green, 80);
}

} // namespace
