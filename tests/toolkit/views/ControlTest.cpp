// Step editing and the accelerated wheel of every toolkit control.

#include "tests/toolkit/views/ViewsTestSupport.h"

#include "toolkit/views/QVControl.h"

#include <gtest/gtest.h>

using namespace views_test;

namespace {

// Drives a single control, outside any frame, through its step, wheel, value and copy calls, and
// checks the value and the number of reports its listener receives. The wheel's acceleration
// depends on the time between ticks, so the fixture replaces the control's clock with one that
// reads a plain variable, and tests move time by adding nanoseconds to it. The clock is shared by
// the class, so it is set before each test and reset after it.
class CountingListener : public IControlListener
{
public:
	int reports = 0;
	void valueChanged(CControl*) override { ++reports; }
};

int64_t fakeNow = 0;
int64_t fakeClock() { return fakeNow; }

class Control : public ::testing::Test
{
protected:
	CountingListener listener;
	QVControl* control = new QVControl(CRect(0, 0, 40, 20), &listener, 1234, 1.f);

	void SetUp() override
	{
		QVControl::setClock(fakeClock);
		fakeNow = 1'000'000'000'000;
	}
	void TearDown() override
	{
		// The clock is set on the class, so without this reset the fake one would outlast the
		// test.
		QVControl::setClock(nullptr);
		control->forget();
	}

	// Sends one vertical wheel tick inside the control and passes on whether it was handled.
	bool wheel(float distance)
	{
		return control->onWheel(CPoint(5, 5), kMouseWheelAxisY, distance, CButtonState());
	}
};

struct StepCase
{
	int bits;
	float start;
	bool up;
	float delta;
	float expected;
	int reports;
};

TEST_F(Control, StepsMoveByTheBitPrecisionAndReportOnlyChanges)
{
	// One step is 1 / (2^bits - 1). With 8 bits, two steps down from 0.5 give 0.5 - 2 / 255, about
	// 0.492, while 0.999 + 16 / 255 would pass 1 and is cut back to it.
	const StepCase cases[] = {
	    {8, 0.f, true, 1.f, 1.f / 255, 1}, {8, 0.5f, false, 2.f, 0.5f - 2.f / 255, 1},
	    {7, 0.f, true, 1.f, 1.f / 127, 1}, {8, 1.f, true, 1.f, 1.f, 0}, // at the top: nothing reported
	    {8, 0.f, false, 1.f, 0.f, 0},                                   // at the bottom: nothing reported
	    {8, 0.999f, true, 16.f, 1.f, 1},                                // clamped to 1
	    {0, 0.3f, true, 1.f, 0.3f, 0},                                  // no precision: no stepping
	};
	for (const StepCase& c : cases)
	{
		control->bits = c.bits;
		control->setValue(c.start);
		control->setDirty(false);
		// Set before each step, so that both clearing it and leaving it alone can be seen.
		control->calibrate = true;
		listener.reports = 0;
		if (c.up)
			control->increment(c.delta);
		else
			control->decrement(c.delta);
		EXPECT_NEAR(control->getValue(), c.expected, 1e-6) << "bits " << c.bits << " from " << c.start;
		EXPECT_EQ(listener.reports, c.reports) << "bits " << c.bits << " from " << c.start;
		EXPECT_EQ(control->calibrate, c.reports == 0) << "a reported step ends the calibration look";
	}
}

TEST_F(Control, TheWheelAcceleratesTicksWithin60Ms)
{
	control->bits = 8;
	ASSERT_TRUE(wheel(1));
	EXPECT_NEAR(control->getValue(), 1.0 / 255, 1e-6) << "an unaccelerated tick";
	fakeNow += 10'000'000;
	ASSERT_TRUE(wheel(1));
	EXPECT_NEAR(control->getValue(), (1.0 + 13.5) / 255, 1e-5) << "10 ms later: 13.5 steps";

	// The expected steps fit 16 minus a quarter of the whole milliseconds since the last tick: 59
	// ms gives 16 - 14.75 = 1.25. A gap of 59'999'999 ns still counts as 59 ms, and from 60 ms on
	// a tick is one step.
	struct
	{
		int64_t gapNs;
		double steps;
	} gaps[] = {{0, 16}, {59'000'000, 1.25}, {59'999'999, 1.25}, {60'000'000, 1}, {500'000'000, 1}};
	for (const auto& g : gaps)
	{
		control->setValue(0.f);
		// The gap runs from the previous wheel call, so the first case falls at the same instant
		// as the tick before the loop.
		fakeNow += g.gapNs;
		wheel(1);
		EXPECT_NEAR(control->getValue(), g.steps / 255, 1e-5) << g.gapNs << " ns after the previous tick";
	}
}

TEST_F(Control, AWheelDistanceOfZeroStepsDown)
{
	control->bits = 8;
	control->setValue(0.5f);
	EXPECT_TRUE(wheel(0));
	EXPECT_LT(control->getValue(), 0.5f);
	EXPECT_EQ(listener.reports, 1);
}

TEST_F(Control, AnInactiveControlLeavesTheWheelToItsContainer)
{
	control->bits = 8;
	control->setValue(0.5f);
	// Each condition is undone before the next is set, so every refusal has a single cause.
	control->setEnabled(false);
	EXPECT_FALSE(wheel(1));
	control->setEnabled(true);
	control->setDimmed(true);
	EXPECT_FALSE(wheel(1));
	control->setDimmed(false);
	control->setCanSee(false);
	EXPECT_FALSE(wheel(1));
	control->setCanSee(true);
	control->bits = 0;
	EXPECT_FALSE(wheel(1));
	EXPECT_FLOAT_EQ(control->getValue(), 0.5f);
	EXPECT_EQ(listener.reports, 0);
}

TEST_F(Control, SetValueRemembersTheLastDifferentValue)
{
	control->setValue(0.25f);
	EXPECT_FLOAT_EQ(control->lastValue, 0.25f);
	control->setValue(0.25f);
	EXPECT_FLOAT_EQ(control->lastValue, 0.25f);
	// The value is clamped but lastValue keeps the number as passed in, so the two differ after
	// this call.
	control->setValue(2.f);
	EXPECT_FLOAT_EQ(control->getValue(), 1.f) << "clamped to the range";
	EXPECT_FLOAT_EQ(control->lastValue, 2.f);
	// This direct call accounts for the single report; the setValue calls above made none.
	control->valueChanged();
	EXPECT_EQ(listener.reports, 1);
}

TEST_F(Control, MixinsSeeTheControl)
{
	EXPECT_EQ(control->id, 1234);
	// Both mixins have an owner, so each is reached through its own base.
	EXPECT_EQ(control->QVExt::owner, control);
	EXPECT_EQ(control->QVViewExt::owner, control);
	control->setDirty(false);
	control->setCalibrate(true);
	EXPECT_TRUE(control->isDirty());
	auto* copy = static_cast<QVControl*>(control->newCopy());
	EXPECT_EQ(copy->QVExt::owner, copy);
	EXPECT_EQ(copy->QVViewExt::owner, copy);
	EXPECT_TRUE(copy->calibrate);
	copy->forget();
}

} // namespace
