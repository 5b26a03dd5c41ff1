// Fade and flash sequences on the fake run loop.

#include "tests/toolkit/views/ViewsTestSupport.h"

#include "toolkit/views/QVFlashTimer.h"
#include "toolkit/views/QVMeterTimer.h"
#include "toolkit/views/QVView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace views_test;

namespace {

// A view owning both mixins, as the toolkit's animated views do: its draw
// starts a requested animation and its notify runs the ticks.
class AnimatedView : public QVView, public QVMeterTimer, public QVFlashTimer
{
public:
	AnimatedView() : QVView(CRect(0, 0, 20, 20), 1.f)
	{
		ext = this;
		QVFlashTimer::owner = this;
	}
	void draw(CDrawContext* context) override
	{
		// A trigger only leaves a request; the timers start here, at the next draw. That is why
		// each test renders once before it advances the loop.
		startIfRequested(this);
		startIfArmed(this);
		QVView::draw(context);
	}
	// Both mixins get every message, so each has to pick out its own timer by the sender.
	CMessageResult notify(CBaseObject* sender, IdStringPtr message) override
	{
		QVMeterTimer::notify(sender, message);
		QVFlashTimer::notify(sender, message);
		return kMessageNotified;
	}
};

class Timers : public ::testing::Test
{
protected:
	HeadlessFrame window{100, 100};
	AnimatedView* view = new AnimatedView;
	void SetUp() override { window.frame->addView(view); }
};

// Both mixins have a level and a timer, so the tests must name the base class to reach either one.
TEST_F(Timers, TheFadeStepsDownFirstAfter20MsThenEvery120Ms)
{
	view->triggerFade();
	EXPECT_TRUE(view->isDirty());
	EXPECT_DOUBLE_EQ(view->QVMeterTimer::level, 1.0);
	window.render();
	ASSERT_NE(view->QVMeterTimer::timer, nullptr);
	EXPECT_FALSE(view->startRequested);

	const double expected[] = {0.8, 0.6, 0.4, 0.2, 0.0};
	window.loop.advance(20);
	EXPECT_NEAR(view->QVMeterTimer::level, expected[0], 1e-9);
	// The first tick swaps the 20 ms period for 120 ms, so the ticks fall at 20, 140, 260, 380 and
	// 500 ms.
	EXPECT_EQ(view->QVMeterTimer::timer->getFireTime(), 120u);
	for (int i = 1; i < 5; ++i)
	{
		window.loop.advance(119);
		EXPECT_NEAR(view->QVMeterTimer::level, expected[i - 1], 1e-9) << "not yet at tick " << i + 1;
		window.loop.advance(1);
		EXPECT_NEAR(view->QVMeterTimer::level, expected[i], 1e-9) << "tick " << i + 1;
	}
	// The fifth tick only comes within 1e-9 of zero and leaves the timer running. The sixth, at 20
	// + 5 * 120 = 620 ms, sets exactly 0 and stops it.
	EXPECT_TRUE(view->QVMeterTimer::timer->isRunning());
	window.loop.advance(120); // 620 ms after the start
	EXPECT_EQ(view->QVMeterTimer::level, 0.0);
	EXPECT_FALSE(view->QVMeterTimer::timer->isRunning());

	// A new trigger restarts from full level at the first period.
	view->triggerFade();
	window.render();
	window.loop.advance(20);
	EXPECT_NEAR(view->QVMeterTimer::level, 0.8, 1e-9);
}

TEST_F(Timers, OtherSendersAndMessagesChangeNothing)
{
	view->triggerFade();
	window.render();
	// The stranger has the same target and sends the same message, so only the sender check can
	// reject it. The second call turns this round: the right timer with a wrong message.
	auto* stranger = new CVSTGUITimer(view, 20, false);
	EXPECT_EQ(view->QVMeterTimer::notify(stranger, kMsgTimer), kMessageNotified);
	EXPECT_EQ(view->QVMeterTimer::notify(view->QVMeterTimer::timer, "something else"), kMessageNotified);
	EXPECT_DOUBLE_EQ(view->QVMeterTimer::level, 1.0);
	stranger->forget();
}

TEST_F(Timers, TheEnvelopeRisesHoldsSevenTicksAndFalls)
{
	view->QVMeterTimer::mode = 1;
	view->envStep = 0.25f;
	view->startRequested = true;
	window.render();
	std::vector<double> levels;
	// The period is read anew for each pass, so one pass is one tick even if the period changes.
	// The cap of 20 ends the loop if the timer never stops.
	for (int i = 0; i < 20 && view->QVMeterTimer::timer->isRunning(); ++i)
	{
		window.loop.advance(static_cast<uint64_t>(view->QVMeterTimer::timer->getFireTime()));
		levels.push_back(view->QVMeterTimer::level);
	}
	// Four steps of 0.25 reach 1, seven more ticks hold it, and four steps lead back to 0, which
	// makes 15 ticks. Quarters are exact in binary, so the lists can be compared without a
	// tolerance.
	const std::vector<double> expected = {0.25, 0.5, 0.75, 1, 1, 1, 1, 1, 1, 1, 1, 0.75, 0.5, 0.25, 0};
	EXPECT_EQ(levels, expected);
	EXPECT_FALSE(view->QVMeterTimer::timer->isRunning());
}

TEST_F(Timers, TheCountedFlashRisesOnItsCurveAndFallsSquared)
{
	view->QVFlashTimer::fall = 0.5f; // the exponent of the rise
	view->arm();
	EXPECT_TRUE(view->armed);
	window.render();
	ASSERT_NE(view->QVFlashTimer::timer, nullptr);
	std::vector<float> levels;
	for (int i = 0; i < 30 && !view->finished; ++i)
	{
		window.loop.advance(10);
		levels.push_back(view->QVFlashTimer::level);
	}
	std::vector<float> expected;
	// The rise is (k / 7) to the power 0.5, starting with 0 at the first tick; the third tick
	// gives sqrt(2 / 7), about 0.535. The fall is (k / 7) squared, so 6 / 7 gives about 0.735.
	for (int k = 0; k <= 6; ++k)
		expected.push_back(std::pow(k / 7.f, 0.5f));
	for (int k = 7; k >= 2; --k)
		expected.push_back((k / 7.f) * (k / 7.f));
	expected.push_back(0.f); // the tick from 1/7 ends the flash
	ASSERT_EQ(levels.size(), expected.size());
	for (size_t i = 0; i < levels.size(); ++i)
		EXPECT_NEAR(levels[i], expected[i], 1e-6) << "tick " << i + 1;
	EXPECT_TRUE(view->finished);
	EXPECT_EQ(view->counter, 0);
	EXPECT_FALSE(view->QVFlashTimer::timer->isRunning());
}

TEST_F(Timers, TheSteppedFlashHoldsTheTopForItsHoldTime)
{
	view->QVFlashTimer::mode = 1;
	view->rise = 0.5f;
	view->QVFlashTimer::fall = 0.5f;
	view->holdTime = 15;
	view->arm();
	window.render();
	struct Step
	{
		float level;
		float elapsed;
		int direction;
		bool redrawn;
	};
	// In this mode rise and fall are the amounts added per tick. While held, elapsed grows by the
	// 10 ms of each tick. On the way down 0.001 is still above zero, so one more step reaches
	// -0.499 before the last tick sets 0.
	const Step steps[] = {
	    {0.501f, 0, 1, true},   // rising
	    {1.001f, 0, 1, true},   // at the top
	    {1.001f, 10, 1, false}, // held
	    {1.001f, 20, 1, false}, // held: 20 > 15 ends it
	    {1.001f, 20, -1, true}, // turns
	    {0.501f, 20, -1, true}, {0.001f, 20, -1, true}, {-0.499f, 20, -1, true}, {0.f, 20, -1, true}, // ends
	};
	for (const Step& s : steps)
	{
		// The flag is cleared before each tick, so redrawn tells whether that very tick asked for
		// a redraw.
		view->setDirty(false);
		window.loop.advance(10);
		EXPECT_NEAR(view->QVFlashTimer::level, s.level, 1e-5);
		EXPECT_FLOAT_EQ(view->elapsed, s.elapsed);
		EXPECT_EQ(view->direction, s.direction);
		EXPECT_EQ(view->isDirty(), s.redrawn);
	}
	EXPECT_TRUE(view->finished);
	EXPECT_FALSE(view->QVFlashTimer::timer->isRunning());
}

} // namespace
