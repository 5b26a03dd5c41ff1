// The activity lamp's flash on the fake run loop and the strip of four
// lamps under the monitor button.

#include "app/views/LEDView.h"
#include "app/views/MIDIActivity.h"

#include "tests/toolkit/ToolkitTestSupport.h"

#include <vector>

using namespace VSTGUI;
using toolkit_test::HeadlessFrame;
using toolkit_test::RecordingListener;

namespace {

const CColor kGreen(0, 255, 0, 255);

struct Lamp
{
	HeadlessFrame host{60, 60};
	LEDView* lamp = new LEDView(CRect(10, 10, 30, 30), 1.f);

	Lamp() { host.frame->addView(lamp); }

	// Starts a flash and lets the lamp draw, which starts its timer.
	void flash(const CColor& colour = kGreen)
	{
		lamp->flash(colour);
		host.render();
	}

	std::vector<float> ticks(int n)
	{
		std::vector<float> levels;
		for (int i = 0; i < n; ++i)
		{
			host.loop.advance(10);
			levels.push_back(lamp->level);
		}
		return levels;
	}
};

void expectLevels(const std::vector<float>& got, const std::vector<float>& want)
{
	ASSERT_EQ(got.size(), want.size());
	for (size_t i = 0; i < want.size(); ++i)
		EXPECT_NEAR(got[i], want[i], 0.001) << "tick " << i + 1;
}

} // namespace

TEST(ActivityLamp, OneFlashRisesAndFallsOverFourteenTicks)
{
	Lamp t;
	t.flash();
	expectLevels(t.ticks(15), {0.f, 0.823f, 0.882f, 0.919f, 0.946f, 0.967f, 0.985f, 1.f, 0.735f, 0.510f,
	                           0.327f, 0.184f, 0.082f, 0.f, 0.f});
	EXPECT_TRUE(t.lamp->finished);
	EXPECT_FALSE(t.lamp->timer->isRunning());
	EXPECT_EQ(t.lamp->counter, 0);
}

TEST(ActivityLamp, AFlashDuringTheFallRisesFromTheCurrentStep)
{
	Lamp t;
	t.flash();
	t.ticks(10); // falling, at step 4
	ASSERT_EQ(t.lamp->direction, -1);
	t.flash(CColor(255, 0, 0, 255));
	EXPECT_EQ(t.lamp->colour, CColor(255, 0, 0, 255));
	expectLevels(t.ticks(4), {0.946f, 0.967f, 0.985f, 1.f});
	const int rest = 6;
	t.ticks(rest);
	EXPECT_FALSE(t.lamp->timer->isRunning());
	EXPECT_EQ(t.lamp->level, 0.f);
}

// A flash at the turn (step 7 reached, falling next) rises past the step
// count once; the turn must still catch it, or the lamp stays lit for ever.
TEST(ActivityLamp, AFlashAtTheTurnStillEnds)
{
	Lamp t;
	t.flash();
	t.ticks(7);
	ASSERT_EQ(t.lamp->counter, 7);
	ASSERT_EQ(t.lamp->direction, -1);
	t.flash();
	t.ticks(20);
	EXPECT_TRUE(t.lamp->finished);
	EXPECT_FALSE(t.lamp->timer->isRunning());
	EXPECT_EQ(t.lamp->level, 0.f);
	EXPECT_EQ(t.lamp->counter, 0);
}

TEST(ActivityLamp, NeverFlashedHasNoTimerAndDrawsWhite)
{
	Lamp t;
	auto image = t.host.render();
	EXPECT_FALSE(t.lamp->timer);
	EXPECT_EQ(toolkit_test::pixelAt(image, 20, 20), CColor(255, 255, 255, 255));
	// The colour stays after a flash, but level 0 draws white again.
	t.flash();
	t.ticks(14);
	image = t.host.render();
	EXPECT_EQ(t.lamp->colour, kGreen);
	EXPECT_EQ(toolkit_test::pixelAt(image, 20, 20), CColor(255, 255, 255, 255));
}

TEST(ActivityLamp, OtherSendersAndMessagesChangeNothing)
{
	Lamp t;
	t.flash();
	t.ticks(3);
	const float level = t.lamp->level;
	const int counter = t.lamp->counter;
	auto other = owned(new CVSTGUITimer(t.lamp, 10, false));
	EXPECT_EQ(t.lamp->notify(other, kMsgTimer), kMessageNotified);
	EXPECT_EQ(t.lamp->notify(t.lamp->timer, "something else"), kMessageNotified);
	EXPECT_EQ(t.lamp->level, level);
	EXPECT_EQ(t.lamp->counter, counter);
}

TEST(ActivityLamp, ResizeDropsTheOutlineAndARectangleLampFillsItsCorners)
{
	Lamp t;
	t.lamp->shape = 1;
	auto image = t.host.render();
	ASSERT_TRUE(t.lamp->shapePath);
	EXPECT_EQ(toolkit_test::pixelAt(image, 11, 11), CColor(255, 255, 255, 255));
	t.lamp->afterResize();
	EXPECT_FALSE(t.lamp->shapePath);
}

namespace {

struct Strip
{
	HeadlessFrame host{220, 60, CColor(0, 0, 0, 255)};
	RecordingListener listener;
	MIDIActivity* strip = new MIDIActivity(CRect(10, 10, 190, 50), 1.f, &listener, nullptr);
};

} // namespace

TEST(ActivityStrip, FourLampsUnderTheMonitorButton)
{
	Strip t;
	t.host.frame->addView(t.strip);
	ASSERT_TRUE(t.strip->monitorButton);
	// Lamp side: the largest square in a sixth of 180 x 40.
	const double side = 40.0 / 6;
	for (int i = 0; i < 4; ++i)
	{
		SCOPED_TRACE(i);
		const CRect r = t.strip->lamps[i]->getViewSize();
		EXPECT_NEAR(r.getWidth(), side, 1e-3);
		EXPECT_NEAR(r.getCenter().x, 180 * 0.2 * (i + 1), 1e-3);
		EXPECT_NEAR(r.getCenter().y, 20, 1e-3);
		EXPECT_EQ(t.strip->lamps[i]->strip, t.strip);
	}
	// Added as lamp 2, 1, 3, 4, then the button on top.
	std::vector<CView*> order;
	for (CView* v : t.strip->getChildren())
		order.push_back(v);
	const std::vector<CView*> want = {t.strip->lamps[1], t.strip->lamps[0], t.strip->lamps[2],
	                                  t.strip->lamps[3], t.strip->monitorButton};
	EXPECT_EQ(order, want);
	EXPECT_EQ(t.strip->monitorButton->getTag(), fourCC("mm"));
	EXPECT_EQ(t.strip->monitorButton->helpPage, 25);
	EXPECT_STREQ(t.strip->monitorButton->title, "Open MIDI Monitor");
	EXPECT_TRUE(t.strip->monitorButton->latchButton);

	// A press over a lamp reaches the button, which latches and reports.
	const CPoint overLamp = t.strip->lamps[0]->getViewSize().getCenter() + CPoint(10, 10);
	t.host.press(overLamp);
	t.host.release(overLamp);
	ASSERT_EQ(t.listener.reports.size(), 1u);
	EXPECT_EQ(t.listener.reports[0].tag, fourCC("mm"));
	EXPECT_EQ(t.listener.reports[0].value, 1.f);
	CPoint p;
	EXPECT_EQ(t.strip->lamps[0]->onMouseDown(p, CButtonState(kLButton)), kMouseEventNotImplemented);
}

TEST(ActivityStrip, VisibilityGoesToTheChildrenAndOutlivesARebuild)
{
	Strip t;
	t.strip->setCanSee(false); // the editor creates it hidden
	t.host.frame->addView(t.strip);
	EXPECT_TRUE(t.strip->isVisible());
	for (LEDView* lamp : t.strip->lamps)
		EXPECT_FALSE(lamp->getCanSee());
	EXPECT_FALSE(t.strip->monitorButton->getCanSee());

	t.strip->setCanSee(true);
	for (LEDView* lamp : t.strip->lamps)
		EXPECT_TRUE(lamp->getCanSee());
	EXPECT_TRUE(t.strip->monitorButton->getCanSee());

	// The tick's resize builds new, idle lamps that keep the strip's wish.
	t.strip->lamps[2]->flash(kGreen);
	t.strip->setCanSee(false);
	t.strip->setViewSize(CRect(10, 10, 130, 40), true, true);
	ASSERT_TRUE(t.strip->lamps[2]);
	EXPECT_EQ(t.strip->lamps[2]->level, 0.f);
	EXPECT_FALSE(t.strip->lamps[2]->getCanSee());
	EXPECT_FALSE(t.strip->monitorButton->getCanSee());
	EXPECT_TRUE(t.strip->isVisible());
}
