// The meter knob's model and behaviour: values and readouts, dragging with
// and without Shift, double clicks, the wheel, the live meter and its
// excess, the fade and flash timers, the value texts, the right-click help,
// the inner knob and copies.

#include "tests/toolkit/ToolkitTestSupport.h"

#include "toolkit/knobs/QVMeterKnob.h"
#include "toolkit/knobs/QVMeterKnobInside.h"
#include "toolkit/views/QV_Help_View.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace VSTGUI;
using toolkit_test::HeadlessFrame;
using toolkit_test::RecordingListener;

namespace {

constexpr int32_t kShiftLeft = kLButton | kShift;

QVMeterKnob* makeKnob(IControlListener* listener = nullptr, float min = 0, float max = 10, float def = 2.5f,
                      const char* unit = "dB", int decimals = 1)
{
	// The knob is 120 pixels high with its centre at (70, 70). The drag tests count on that
	// height: a full range is 3 x 120 = 360 pixels.
	return new QVMeterKnob(CRect(10, 10, 130, 130), listener, 7, "Gain", "Gain", unit, min, max, decimals,
	                       def, 1.f, nullptr, nullptr);
}

// Returns the text the knob would show. The flag chooses between the form written in the knob and
// the other one, which differ while the mouse is over the buddy.
std::string valueText(const QVMeterKnob& k, bool inKnob = true)
{
	char text[64];
	k.formatValueText(text, sizeof(text), inKnob);
	return text;
}

class Knob : public ::testing::Test
{
protected:
	HeadlessFrame window{200, 200};
	RecordingListener listener;
	// The knob added last; the frame owns it.
	QVMeterKnob* knob = nullptr;

	void add(QVMeterKnob* k)
	{
		knob = k;
		window.frame->addView(k);
	}
	// A drag as the mouse gives it: hover at from, press, move to to.
	void drag(CPoint from, CPoint to, int32_t buttons = kLButton)
	{
		// The mouse handlers take the point by reference, so they get copies and the caller's
		// points stay as they were.
		CPoint p = from;
		// The hover comes without the left button, but other bits such as Shift stay in. The
		// button is left down at the end, so a test can add further moves before it calls release.
		knob->onMouseMoved(p, CButtonState(buttons & ~(kLButton)));
		knob->onMouseDown(p, CButtonState(buttons));
		CPoint q = to;
		knob->onMouseMoved(q, CButtonState(buttons));
	}
	void release(CPoint at, int32_t buttons = kLButton) { knob->onMouseUp(at, CButtonState(buttons)); }
};

// --- Values ---

TEST(KnobValues, DefaultsReadoutsAndTexts)
{
	struct Case
	{
		float min, max, def;
		bool inverted;
		// This is both the expected default and the value set. For the falling range the default
		// 7.5 becomes (7.5 - 10) / (0 - 10) = 0.25.
		float value;
		float stored;
		float readout;
	} cases[] = {
	    {0, 10, 2.5f, false, 0.25f, 0.25f, 2.5f}, // the default in readout units
	    {-10, 10, 0, false, 0.5f, 0.5f, 0},       // a range across zero
	    {10, 0, 7.5f, false, 0.25f, 0.25f, 7.5f}, // a falling range
	    {5, 5, 5, false, 0, 0, 5},                // no range: default 0, readout the minimum
	    {3, 3, 100, false, 0, 0, 3},              // no range with a default outside
	    {0, 10, 2.5f, true, 0.25f, 0.75f, 7.5f},  // inverted: the public value is 1 - stored
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " default " << c.def);
		// These knobs are never added to a frame, so the owning wrapper has to drop their
		// reference.
		auto k = owned(makeKnob(nullptr, c.min, c.max, c.def));
		// Checked before inverted is set, so the default here is that of the plain range.
		EXPECT_FLOAT_EQ(k->getDefaultValue(), c.value);
		k->inverted = c.inverted;
		k->setValue(c.value);
		EXPECT_FLOAT_EQ(k->getValue(), c.value);
		// The qualified call goes past the knob's own getValue to the number held in the base
		// class. For the inverted case that is 1 - 0.25 = 0.75, and the readout follows it: 7.5 of
		// 10.
		EXPECT_FLOAT_EQ(k->CControl::getValue(), c.stored);
		EXPECT_NEAR(k->getValueReadout(), c.readout, 1e-5);
		EXPECT_TRUE(std::isfinite(QVMeterKnob::valueAngle(k->getValue())));
	}
}

TEST(KnobValues, ZeroShowsOffAndDimsWhenAsked)
{
	auto k = owned(makeKnob());
	EXPECT_TRUE(k->dimmed) << "a new knob waits for its first value to settle the dimmed flag";
	k->setValue(0);
	EXPECT_FALSE(k->dimmed);
	EXPECT_EQ(valueText(*k), "0.0 dB");
	k->offAtZero = true;
	// The same value is set again because the dimmed flag is settled in setValue, not when
	// offAtZero changes.
	k->setValue(0);
	EXPECT_TRUE(k->dimmed);
	EXPECT_FALSE(k->active);
	// Only the number gives way to the word; the unit stays behind it.
	EXPECT_EQ(valueText(*k), "Off dB");
	k->setValue(0.5f);
	EXPECT_FALSE(k->dimmed);
	EXPECT_EQ(valueText(*k), "5.0 dB");
}

TEST(KnobValues, TextsWithDecimalsUnitAndInnerKnob)
{
	auto k = owned(makeKnob(nullptr, 0, 10, 0, "dB", 2));
	k->setValue(0.314159f);
	EXPECT_EQ(valueText(*k), "3.14 dB");
	std::snprintf(k->unit, sizeof(k->unit), "%s", "");
	EXPECT_EQ(valueText(*k), "3.14") << "no blank without a unit";
	// Over the buddy the text shows the buddy's value in percent: 0.4567 is rounded to 46 in the
	// knob and given as 45.67 elsewhere. The unit was emptied above, so none follows.
	k->setBuddyValue(0.4567f);
	k->setOverBuddy(true);
	EXPECT_EQ(valueText(*k, true), "46");
	EXPECT_EQ(valueText(*k, false), "45.67");
}

TEST(KnobValues, LongCaptionsAreCut)
{
	const std::string longName(60, 'n'), longUnit(20, 'u');
	auto k = owned(new QVMeterKnob(CRect(0, 0, 50, 50), nullptr, 1, longName.c_str(), longName.c_str(),
	                               longUnit.c_str(), 0, 1, 0, 0, 1.f, nullptr, nullptr));
	// The texts are cut to 31 and 7 characters. The unit "percent" used below has exactly 7, the
	// longest that stays whole.
	EXPECT_EQ(std::string(k->name), std::string(31, 'n'));
	EXPECT_EQ(std::string(k->unit), std::string(7, 'u'));

	QVParameter p;
	std::snprintf(p.name, sizeof(p.name), "%s", "Level");
	std::snprintf(p.unit, sizeof(p.unit), "%s", "percent");
	p.min = 0;
	p.max = 100;
	p.defaultValue = 50;
	p.decimals = 0;
	p.tag = 3;
	// The second constructor takes its captions, range and tag from the parameter. The default of
	// 50 in 0 to 100 becomes the starting value 0.5.
	auto q = owned(new QVMeterKnob(CRect(0, 0, 50, 50), nullptr, p, nullptr));
	EXPECT_EQ(std::string(q->name), "Level");
	EXPECT_EQ(std::string(q->unit), "percent");
	EXPECT_FLOAT_EQ(q->getValue(), 0.5f);
	EXPECT_EQ(q->getTag(), 3);
	EXPECT_EQ(q->indicatorColour, CColor(255, 255, 255, 255));
	EXPECT_FALSE(q->showValue);
}

TEST(KnobValues, AnglesOfTheValueLine)
{
	// The angle is 135 + 270 x value, so 1 gives 405, one full turn past 45. It is not wrapped,
	// which keeps the angle rising with the value.
	EXPECT_DOUBLE_EQ(QVMeterKnob::valueAngle(0), 135);
	EXPECT_DOUBLE_EQ(QVMeterKnob::valueAngle(0.5), 270);
	EXPECT_DOUBLE_EQ(QVMeterKnob::valueAngle(1), 405);
	const CRect box(0, 0, 100, 100);
	// y grows downwards, so 270 degrees is the top of the circle and the middle value points
	// straight up.
	const CPoint up = QVDrawTools::getPointOnCircle(box, QVMeterKnob::valueAngle(0.5), true, false);
	EXPECT_NEAR(up.x, 50, 1e-9);
	EXPECT_NEAR(up.y, 0, 1e-9);
	const CPoint low = QVDrawTools::getPointOnCircle(box, QVMeterKnob::valueAngle(0), true, false);
	const CPoint high = QVDrawTools::getPointOnCircle(box, QVMeterKnob::valueAngle(1), true, false);
	EXPECT_LT(low.x, 50);
	EXPECT_GT(low.y, 50) << "0 lies at the lower left";
	EXPECT_GT(high.x, 50);
	EXPECT_GT(high.y, 50) << "1 lies at the lower right";
}

// --- Dragging ---

TEST_F(Knob, ThreeViewHeightsCoverTheRangeEighteenWithShift)
{
	add(makeKnob(&listener, 0, 10, 0));
	// The drag adds to the value held at the press, so it is set to 0 to make the travel alone
	// give the result: 180 of 360 pixels is 0.5.
	knob->setValue(0);
	// 120 pixels high: the whole range is 360 pixels up.
	drag(CPoint(50, 300), CPoint(50, 120));
	EXPECT_NEAR(knob->getValue(), 0.5, 1e-6);
	// Travel is counted from the press at y = 300, not from the last move: 300 / 360 = 0.8333.
	CPoint p(50, 0);
	knob->onMouseMoved(p, CButtonState(kLButton));
	EXPECT_NEAR(knob->getValue(), 0.8333, 1e-3);
	p = CPoint(50, -60);
	knob->onMouseMoved(p, CButtonState(kLButton));
	EXPECT_FLOAT_EQ(knob->getValue(), 1);
	p = CPoint(50, -500);
	knob->onMouseMoved(p, CButtonState(kLButton));
	EXPECT_FLOAT_EQ(knob->getValue(), 1) << "clamped";
	release(p);
	// All the moves belong to one edit, so the listener hears one begin and one end.
	EXPECT_EQ(listener.begins, 1);
	EXPECT_EQ(listener.ends, 1);
	EXPECT_FALSE(knob->dragging);

	knob->setValue(0);
	// With Shift the range takes 18 x 120 = 2160 pixels, so 1080 give 0.5. The points lie far
	// outside the knob, which works because the handlers are called directly.
	drag(CPoint(50, 1000), CPoint(50, 1000 - 1080), kShiftLeft);
	EXPECT_NEAR(knob->getValue(), 0.5, 1e-6) << "a fine drag needs six times the travel";
	p = CPoint(50, 1000 - 2160);
	knob->onMouseMoved(p, CButtonState(kShiftLeft));
	EXPECT_FLOAT_EQ(knob->getValue(), 1);
}

TEST_F(Knob, DragThroughTheFrame)
{
	add(makeKnob(&listener, 0, 10, 0));
	knob->setValue(0.2f);
	// Moving without a button first sets the hover, as a real mouse would on its way to the press.
	window.move(CPoint(50, 100), 0);
	EXPECT_TRUE(knob->mouseOver);
	window.press(CPoint(50, 100));
	// 36 of 360 pixels add 0.1 to the starting 0.2.
	window.move(CPoint(50, 64));
	window.release(CPoint(50, 64));
	EXPECT_NEAR(knob->getValue(), 0.3, 1e-6);
	EXPECT_EQ(listener.ends, 1);
	window.move(CPoint(190, 190), 0);
	EXPECT_FALSE(knob->mouseOver) << "leaving the knob drops the hover";
}

// A change of Shift makes the current point and value the new start of the drag. Without that, the
// 36 pixels already travelled would be read at the fine scale, 36 / 2160, and the value would jump
// from 0.3 to about 0.217.
TEST_F(Knob, ShiftChangedMidDragReanchorsWithoutAJump)
{
	add(makeKnob(&listener, 0, 10, 0));
	knob->setValue(0.2f);
	drag(CPoint(50, 100), CPoint(50, 64));
	EXPECT_NEAR(knob->getValue(), 0.3, 1e-6);
	// Even the move that keeps the value is reported once, so the count grows by exactly one.
	const size_t reports = listener.reports.size();
	CPoint p(50, 64);
	knob->onMouseMoved(p, CButtonState(kShiftLeft));
	EXPECT_NEAR(knob->getValue(), 0.3, 1e-6) << "pressing Shift keeps the value";
	EXPECT_EQ(listener.reports.size(), reports + 1);
	// 216 of 2160 pixels add 0.1 in the fine scale; the 36 pixels further down add the same in the
	// coarse one.
	p = CPoint(50, 64 - 216);
	knob->onMouseMoved(p, CButtonState(kShiftLeft));
	EXPECT_NEAR(knob->getValue(), 0.4, 1e-6) << "fine from the new anchor";
	knob->onMouseMoved(p, CButtonState(kLButton));
	EXPECT_NEAR(knob->getValue(), 0.4, 1e-6) << "releasing Shift keeps the value";
	p.y -= 36;
	knob->onMouseMoved(p, CButtonState(kLButton));
	EXPECT_NEAR(knob->getValue(), 0.5, 1e-6) << "coarse again";
	EXPECT_FLOAT_EQ(listener.reports.back().value, knob->getValue());
}

TEST_F(Knob, DoubleClickGoesBackToTheDefault)
{
	add(makeKnob(&listener, 0, 10, 2.5f));
	// The knob starts at its default of 0.25, and 72 of 360 pixels add 0.2.
	drag(CPoint(50, 100), CPoint(50, 28));
	release(CPoint(50, 28));
	EXPECT_NEAR(knob->getValue(), 0.45, 1e-6);
	// The drag has already filled the list, so it is emptied for the first entry to be the double
	// click's.
	listener.reports.clear();
	CPoint p(50, 28);
	knob->onMouseDown(p, CButtonState(kLButton | kDoubleClick));
	EXPECT_FLOAT_EQ(knob->getValue(), 0.25f);
	ASSERT_FALSE(listener.reports.empty());
	EXPECT_FLOAT_EQ(listener.reports.front().value, 0.25f);
	knob->onMouseUp(p, CButtonState(kLButton));

	// Without a listener the default is taken all the same.
	auto lone = owned(makeKnob(nullptr, 0, 10, 7.5f));
	lone->setValue(0.1f);
	lone->onMouseDown(p, CButtonState(kLButton | kDoubleClick));
	EXPECT_FLOAT_EQ(lone->getValue(), 0.75f);
}

TEST_F(Knob, DisabledKnobTakesNoPress)
{
	add(makeKnob(&listener));
	knob->setEnabled(false);
	CPoint p(50, 50);
	EXPECT_EQ(knob->onMouseDown(p, CButtonState(kLButton)), kMouseEventNotHandled);
	EXPECT_EQ(knob->onMouseMoved(p, CButtonState(kLButton)), kMouseEventNotHandled);
	EXPECT_EQ(listener.begins, 0);
}

// With bits at 0 the wheel is not handled. Four bits give 2 to the power of 4, less 1, so 15 steps
// over the range: one up and three down from 0.5 end at 0.5 - 2/15.
TEST_F(Knob, WheelStepsOnlyWithAPrecision)
{
	add(makeKnob(&listener, 0, 10, 5));
	const CPoint at(50, 50);
	EXPECT_FALSE(knob->onWheel(at, kMouseWheelAxisY, 1, CButtonState()));
	knob->bits = 4;
	// Calibrate is switched on here only to show that a step switches it off.
	knob->setCalibrate(true);
	knob->increment(1);
	EXPECT_NEAR(knob->getValue(), 0.5 + 1 / 15.0, 1e-6);
	EXPECT_FALSE(knob->calibrate);
	knob->decrement(3);
	EXPECT_NEAR(knob->getValue(), 0.5 - 2 / 15.0, 1e-6);
	// One report for each call, even for the decrement by three steps.
	EXPECT_EQ(listener.reports.size(), 2u);
	knob->setValue(1);
	knob->increment(1);
	EXPECT_FLOAT_EQ(knob->getValue(), 1);
}

// --- Help ---

TEST_F(Knob, RightClickTogglesTheHelpAtThePressPoint)
{
	auto* help = new QV_Help_View(CRect(0, 0, 50, 20), nullptr, 0, 1.f);
	window.frame->addView(help);
	// The overlay must be registered before the knob is added, because the knob looks it up when
	// it is attached.
	registerHelpViewOfFrame(window.frame, help);
	add(makeKnob());
	ASSERT_EQ(knob->helpView, help) << "the frame's overlay is taken at attachment";

	CPoint p(40, 40);
	knob->onMouseDown(p, CButtonState(kRButton));
	// The help opens on release, and only if the release is at the press point; 4 pixels away
	// already cancels it.
	CPoint elsewhere(44, 40);
	knob->onMouseUp(elsewhere, CButtonState(kRButton));
	EXPECT_EQ(help->helpItem, nullptr) << "released away from the press";

	knob->onMouseDown(p, CButtonState(kRButton));
	knob->onMouseUp(p, CButtonState(kRButton));
	// The overlay holds the knob through its QVExt base, so the cast is needed to compare the same
	// part of the object.
	EXPECT_EQ(help->helpItem, static_cast<QVExt*>(knob));
	EXPECT_EQ(help->helpPoint, CPoint(40, 40));
	EXPECT_TRUE(help->getCanSee());

	knob->onMouseDown(p, CButtonState(kRButton));
	knob->onMouseUp(p, CButtonState(kRButton));
	EXPECT_EQ(help->helpItem, nullptr) << "a second right click hides it";

	knob->id = 0;
	knob->onMouseDown(p, CButtonState(kRButton));
	knob->onMouseUp(p, CButtonState(kRButton));
	EXPECT_EQ(help->helpItem, nullptr) << "a knob without an id has no help";
}

// --- Meter ---

TEST_F(Knob, SetMeterLevelsAndExcess)
{
	add(makeKnob());
	knob->setValue(0.5f);
	knob->setMeterStyle(0);

	knob->setMeter(1.5f);
	EXPECT_FLOAT_EQ(knob->meterLevel, 1) << "above 1 acts as 1";
	EXPECT_FLOAT_EQ(knob->meterExcess, 1);

	knob->setMeter(0.75f);
	EXPECT_FLOAT_EQ(knob->meterExcess, 0.5f) << "half-way from the value to the top";

	knob->setMeter(0.25f);
	EXPECT_FLOAT_EQ(knob->meterExcess, 0) << "below the value";

	knob->setHasBuddy(true);
	knob->setBuddyValue(0.7f);
	knob->setMeter(0.6f);
	EXPECT_NEAR(knob->meterExcess, 0.5, 1e-6) << "measured against the buddy";
	knob->setMeter(0.9f);
	EXPECT_FLOAT_EQ(knob->meterExcess, 1) << "beyond the buddy: at most 1";

	// A buddy equal to the value would make the divisor 0 and a lower one would make it negative,
	// so both are settled as a full excess.
	for (float buddy : {0.5f, 0.3f})
	{
		knob->setBuddyValue(buddy);
		knob->setMeter(0.8f);
		EXPECT_FLOAT_EQ(knob->meterExcess, 1) << "buddy " << buddy << " at or below the value leaves no room";
	}

	knob->setMeter(std::nanf(""));
	EXPECT_FLOAT_EQ(knob->meterLevel, 0.8f) << "a level that is not a number is dropped";
}

// No style is set at first, so this part depends on the style a new knob starts with. There a zero
// only records that a meter exists, leaving the last level and the fade alone.
TEST_F(Knob, ZeroMeterInStyleTwoOnlyMarksTheMeter)
{
	add(makeKnob());
	knob->setValue(0.5f);
	EXPECT_FALSE(knob->hasMeter);
	window.render();
	knob->setMeter(0);
	EXPECT_TRUE(knob->hasMeter);
	EXPECT_FLOAT_EQ(knob->meterLevel, 0);
	EXPECT_FALSE(knob->startRequested);
	EXPECT_DOUBLE_EQ(knob->level, 0.1) << "the fade level stays";

	knob->setMeter(0.4f);
	knob->setMeter(0);
	EXPECT_FLOAT_EQ(knob->meterLevel, 0.4f);
	knob->setMeterStyle(0);
	knob->setMeter(0);
	EXPECT_FLOAT_EQ(knob->meterLevel, 0) << "other styles take a zero";
	// The flag gives the other styles the same rule: the zero is dropped and 0.3 stays.
	knob->ignoreZeroMeter = true;
	knob->setMeter(0.3f);
	knob->setMeter(0);
	EXPECT_FLOAT_EQ(knob->meterLevel, 0.3f);
}

TEST_F(Knob, HiddenKnobIgnoresTheMeter)
{
	add(makeKnob());
	knob->setCanSee(false);
	knob->setMeterStyle(0);
	knob->setMeter(0.6f);
	// The knob still learns that it has a meter while hidden; only the level is not taken.
	EXPECT_TRUE(knob->hasMeter);
	EXPECT_FLOAT_EQ(knob->meterLevel, 0);
}

TEST_F(Knob, MeterStyleFourTakesTheRange)
{
	add(makeKnob());
	knob->setValue(0.2f);
	knob->setBuddyValue(0.9f);
	knob->setMeterStyle(4);
	knob->setMeter(0.5f);
	// The range goes from the knob's value up to the buddy's, with the meter between them.
	EXPECT_FLOAT_EQ(knob->rangeLow, 0.2f);
	EXPECT_FLOAT_EQ(knob->rangeHigh, 0.9f);
	EXPECT_FALSE(knob->startRequested) << "style 4 does not fade";
}

// setMeter only lifts the fade level to 1 and asks for a start; the next draw sets the timer
// going. The first tick comes after 20 ms, later ones every 120 ms, and each takes off 0.2.
TEST_F(Knob, FadeFallsOnTheTimer)
{
	add(makeKnob());
	knob->setValue(0.5f);
	knob->setMeter(0.7f);
	EXPECT_DOUBLE_EQ(knob->level, 1);
	EXPECT_TRUE(knob->startRequested);
	window.render();
	ASSERT_TRUE(knob->timer);
	EXPECT_EQ(knob->timer->getFireTime(), 20u);
	window.loop.advance(20);
	EXPECT_NEAR(knob->level, 0.8, 1e-9);
	EXPECT_EQ(knob->timer->getFireTime(), 120u) << "later ticks come every 120 ms";
	window.loop.advance(120 * 3);
	EXPECT_NEAR(knob->level, 0.2, 1e-9);
	// Five steps of 0.2 end near 0 but not surely on it, hence the tolerance. It takes one more
	// tick to settle the level at 0 and stop the timer.
	window.loop.advance(120);
	EXPECT_NEAR(knob->level, 0.0, 1e-9);
	window.loop.advance(120);
	EXPECT_DOUBLE_EQ(knob->level, 0);
	EXPECT_FALSE(knob->timer->isRunning());
	EXPECT_TRUE(knob->isDirty()) << "the last tick redraws";
}

TEST_F(Knob, FlashIsShownAndClearedOnTheFourthTick)
{
	add(makeKnob());
	knob->setValue(0.5f);
	window.render();
	knob->flashKnob(1);
	EXPECT_FLOAT_EQ(knob->flashLevel, 1);
	// The flash timer, too, is started by drawing, so no tick can come before this render.
	window.render();
	ASSERT_TRUE(knob->made.flashTimer);
	EXPECT_EQ(knob->made.flashTimer->getFireTime(), 100u);
	// Cleared so that a redraw asked for by a tick can be told from one left over from the flash
	// itself.
	knob->setDirty(false);
	// Each tick takes off 0.4, the first after 100 ms and the rest every 20 ms. The third goes
	// below 0, and the fourth sets the level to 0, redraws and stops.
	const float expected[] = {0.6f, 0.2f, -0.2f};
	uint64_t step = 100;
	for (float e : expected)
	{
		window.loop.advance(step);
		step = 20;
		EXPECT_NEAR(knob->flashLevel, e, 1e-6);
		EXPECT_FALSE(knob->isDirty()) << "the fall itself does not redraw";
	}
	window.loop.advance(20);
	EXPECT_FLOAT_EQ(knob->flashLevel, 0);
	EXPECT_TRUE(knob->isDirty());
	EXPECT_FALSE(knob->made.flashTimer->isRunning());

	// A later flash restarts the same timer at 100 ms.
	knob->flashKnob(0.5f);
	window.render();
	EXPECT_TRUE(knob->made.flashTimer->isRunning());
	EXPECT_EQ(knob->made.flashTimer->getFireTime(), 100u);
}

// --- Inner knob ---

TEST_F(Knob, InnerKnobFeedsTheBuddyValue)
{
	add(makeKnob());
	knob->setValue(0.5f);
	// Building the inner knob is enough to turn the outer knob's buddy on and give it the starting
	// value. From then on each new inner value is passed to it.
	auto* inner = new QVMeterKnobInside(knob->getBuddyRect(), &listener, 9, "In", "In", "", 0, 1, 0, 0.3f,
	                                    1.f, nullptr, knob);
	window.frame->addView(inner);
	EXPECT_TRUE(knob->hasBuddy);
	EXPECT_FLOAT_EQ(knob->buddyValue, 0.3f);
	inner->setValue(0.65f);
	EXPECT_FLOAT_EQ(knob->buddyValue, 0.65f);
	EXPECT_FLOAT_EQ(inner->getValue(), 0.65f);

	const CRect r = inner->getViewSize();
	const CPoint centre = r.getCenter();
	CPoint in = centre;
	inner->onMouseEntered(in, CButtonState());
	EXPECT_TRUE(inner->mouseOver);
	EXPECT_TRUE(knob->overBuddy);
	// Inside the inner knob's rectangle but outside its circle, which alone counts as a hit.
	CPoint corner(r.left + 1, r.top + 1);
	// Cleared so that a true value below can only come from the inner knob passing the event on.
	knob->mouseOver = false;
	inner->onMouseExited(corner, CButtonState());
	EXPECT_FALSE(knob->overBuddy);
	inner->onMouseEntered(corner, CButtonState());
	EXPECT_FALSE(inner->mouseOver) << "the corner is outside the inner circle";
	EXPECT_TRUE(knob->mouseOver) << "passed on to the outer knob";

	// The inner rectangle sits a little above the middle of the outer knob, so its own centre
	// would be the wrong answer here.
	EXPECT_EQ(inner->getCenter(), knob->getViewCenter());

	// With no outer knob there is nowhere to pass values or mouse events, so the knob must keep
	// the value and handle the outside point itself.
	auto lone = owned(new QVMeterKnobInside(CRect(0, 0, 20, 20), nullptr, 1, "x", "x", "", 0, 1, 0, 0.2f, 1.f,
	                                        nullptr, nullptr));
	lone->setValue(0.9f);
	EXPECT_FLOAT_EQ(lone->getValue(), 0.9f);
	CPoint outside(0, 0);
	EXPECT_EQ(lone->onMouseEntered(outside, CButtonState()), kMouseEventHandled);
}

TEST_F(Knob, BuddyRectSitsInsideTheRing)
{
	add(makeKnob());
	const CRect b = knob->getBuddyRect();
	// The side is 120 x 0.73 x 0.7154 x 0.7, about 43.87 pixels. The rectangle is moved up by 0.15
	// of it, about 6.58, which puts its centre near y = 63.42.
	const double side = 120 * 0.73 * 0.7154 * 0.7;
	EXPECT_NEAR(b.getWidth(), side, 1e-9);
	EXPECT_NEAR(b.getCenter().x, 70, 1e-9);
	EXPECT_NEAR(b.getCenter().y, 70 - 0.15 * side, 1e-9);
}

// --- Copies ---

TEST_F(Knob, CopyHasTheSettingsButItsOwnTimersAndPaths)
{
	add(makeKnob(&listener));
	knob->setValue(0.4f);
	knob->setMeterStyle(5);
	knob->setControlStyle(3);
	knob->setMeter(0.9f);
	knob->flashKnob(1);
	// The render makes the timers and paths, so the asserts show there is something the copy could
	// wrongly share.
	window.render();
	ASSERT_TRUE(knob->timer);
	ASSERT_TRUE(knob->made.flashTimer);
	ASSERT_TRUE(knob->made.ring);

	auto copy = owned(static_cast<QVMeterKnob*>(knob->newCopy()));
	EXPECT_FLOAT_EQ(copy->getValue(), 0.4f);
	EXPECT_EQ(copy->meterStyle, 5);
	EXPECT_EQ(copy->controlStyle, 3);
	EXPECT_FLOAT_EQ(copy->meterLevel, 0.9f);
	EXPECT_STREQ(copy->name, "Gain");
	EXPECT_EQ(copy->getListener(), &listener);
	EXPECT_EQ(copy->timer, nullptr);
	EXPECT_FALSE(copy->made.flashTimer);
	EXPECT_FALSE(copy->made.ring);
	EXPECT_FALSE(copy->made.nameFont);
	// These pointers refer to the knob itself. Copied as they are they would still lead to the
	// original, and dangle once it is gone.
	EXPECT_EQ(copy->ext, static_cast<QVExt*>(copy.get()));
	EXPECT_EQ(copy->QVTipExt::owner, copy.get());
	EXPECT_EQ(copy->labelOwner, copy.get());

	auto* innerCopy = new QVMeterKnobInside(CRect(0, 0, 20, 20), nullptr, 1, "x", "x", "", 0, 1, 0, 0.2f, 1.f,
	                                        nullptr, knob);
	auto innerClone = owned(static_cast<QVMeterKnobInside*>(innerCopy->newCopy()));
	// The outer knob, in contrast, is a link to another view, so the clone keeps the same one.
	EXPECT_EQ(innerClone->outerKnob, knob);
	// This knob was never added to the frame, so the test must give up its reference itself.
	innerCopy->forget();
}

} // namespace
