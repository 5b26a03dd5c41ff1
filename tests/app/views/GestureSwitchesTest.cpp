// The gesture switches: velocity against the threshold, the threshold's
// drag, lamp clicks and the double click's reset.

#include "app/views/GestureSwitches.h"

#include "tests/toolkit/ToolkitTestSupport.h"

#include "toolkit/views/QV_Help_View.h"

using namespace VSTGUI;
using toolkit_test::HeadlessFrame;
using toolkit_test::RecordingListener;

namespace {

// A 100 x 100 view at (50, 50), shown.
struct Gesture
{
	HeadlessFrame host{200, 200};
	RecordingListener listener;
	GestureSwitches* view =
	    new GestureSwitches(CRect(50, 50, 150, 150), &listener, GestureSwitches::kTag, 1.f);

	Gesture()
	{
		host.frame->addView(view);
		view->setCanSee(true);
	}

	struct Click
	{
		int clickedSwitch;
		float value;
	};
	std::vector<Click> clicks;

	void record()
	{
		listener.onReport = [this](CControl*) { clicks.push_back({view->clickedSwitch, view->getValue()}); };
	}
};

} // namespace

TEST(GestureSwitches, StartsHidden)
{
	GestureSwitches view(CRect(0, 0, 10, 10), nullptr, GestureSwitches::kTag, 1.f);
	EXPECT_FALSE(view.getCanSee());
	EXPECT_EQ(GestureSwitches::kTag, 'G' << 24 | 'S' << 16 | 'T' << 8 | 'R');
}

TEST(GestureSwitches, VelocityAgainstTheThreshold)
{
	struct Case
	{
		float threshold;
		float velocity;
		int result;
	};
	const Case cases[] = {{0.5f, 0.6f, 1}, {0.7f, 0.6f, 0}, {0.5f, -0.6f, 2}, {0.7f, -0.6f, 0},
	                      {0.5f, 0.5f, 0}, {0.f, 0.01f, 1}, {0.f, -0.01f, 2}, {0.f, 0.f, 0}};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.threshold << " " << c.velocity);
		Gesture t;
		t.view->setValue(c.threshold);
		t.view->clickedLamp = 1;
		EXPECT_EQ(t.view->setVelocity(c.velocity), c.result);
		EXPECT_EQ(t.view->velocity, c.velocity);
		EXPECT_EQ(t.view->clickedLamp, 0);
	}
}

TEST(GestureSwitches, OnlyALargerVelocityRestartsTheFade)
{
	Gesture t;
	t.view->setVelocity(0.8f);
	EXPECT_TRUE(t.view->startRequested);
	t.host.render();
	ASSERT_TRUE(t.view->timer);
	EXPECT_TRUE(t.view->timer->isRunning());
	EXPECT_EQ(t.view->timer->getFireTime(), 200u);
	t.host.loop.advance(200);
	t.host.loop.advance(20);
	const double faded = t.view->level;
	EXPECT_LT(faded, 1.0);
	t.view->setVelocity(-0.3f);
	EXPECT_FALSE(t.view->startRequested);
	EXPECT_EQ(t.view->level, faded);
	t.view->setVelocity(0.9f);
	EXPECT_TRUE(t.view->startRequested);
	EXPECT_EQ(t.view->level, 1.0);
	// The fade ends: 0.05 per 20 ms tick, then the timer stops.
	t.host.render();
	t.host.loop.advance(200 + 25 * 20);
	EXPECT_EQ(t.view->level, 0.0);
	EXPECT_FALSE(t.view->timer->isRunning());
}

TEST(GestureSwitches, HiddenViewStartsNoFade)
{
	Gesture t;
	t.view->setCanSee(false);
	t.view->setVelocity(0.9f);
	EXPECT_FALSE(t.view->startRequested);
}

TEST(GestureSwitches, DragsMoveTheThreshold)
{
	struct Case
	{
		float start;
		double dy;
		bool shift;
		float want;
	};
	const Case cases[] = {
	    {0.f, -300, false, 1.f},    // 300 px up on 100 px: +1
	    {0.f, -600, false, 1.f},    // clamped
	    {0.5f, -30, false, 0.6f},   //
	    {0.5f, 60, false, 0.3f},    // down lowers it
	    {0.f, -300, true, 1.f / 6}, // Shift from the start: a sixth
	    {0.9f, 300, false, 0.f},    // clamped at 0
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.start << " " << c.dy << " " << c.shift);
		Gesture t;
		t.view->setValue(c.start);
		const int32_t buttons = kLButton | (c.shift ? kShift : 0);
		t.host.move(CPoint(100, 100), c.shift ? kShift : 0); // hover anchors at the current value
		t.host.press(CPoint(100, 100), buttons);
		t.host.move(CPoint(100, 100 + c.dy), buttons);
		t.host.release(CPoint(100, 100 + c.dy), buttons);
		EXPECT_NEAR(t.view->getValue(), c.want, 1e-5);
		ASSERT_FALSE(t.listener.reports.empty());
		EXPECT_FALSE(t.view->dragging);
	}
}

TEST(GestureSwitches, ShiftDuringADragReanchors)
{
	Gesture t;
	t.view->setValue(0.f);
	t.host.move(CPoint(100, 140), 0);
	t.host.press(CPoint(100, 140));
	t.host.move(CPoint(100, 110)); // +0.1
	EXPECT_NEAR(t.view->getValue(), 0.1f, 1e-5);
	t.host.move(CPoint(100, 110), kLButton | kShift); // anchors here, fine
	EXPECT_TRUE(t.view->fine);
	t.host.move(CPoint(100, 92), kLButton | kShift); // 18 px fine: +0.01
	EXPECT_NEAR(t.view->getValue(), 0.11f, 1e-5);
}

TEST(GestureSwitches, LampClicksTestTheirSwitch)
{
	Gesture t;
	t.record();
	t.view->setValue(1.f); // lamps 15 px high at the top and bottom edges
	EXPECT_EQ(t.view->lampRect(1), CRect(50, 50, 150, 65));
	EXPECT_EQ(t.view->lampRect(2), CRect(50, 135, 150, 150));
	t.view->velocity = 0.4f;

	t.host.press(CPoint(100, 55));
	t.host.release(CPoint(100, 55));
	ASSERT_EQ(t.clicks.size(), 1u);
	EXPECT_EQ(t.clicks[0].clickedSwitch, 1);
	EXPECT_EQ(t.view->clickedLamp, 1);
	EXPECT_EQ(t.view->velocity, 0.f);
	EXPECT_TRUE(t.view->startRequested);

	t.host.press(CPoint(100, 145));
	t.host.release(CPoint(100, 145));
	ASSERT_EQ(t.clicks.size(), 2u);
	EXPECT_EQ(t.clicks[1].clickedSwitch, 2);

	// Between the lamps: nothing.
	t.host.press(CPoint(100, 100));
	t.host.release(CPoint(100, 100));
	EXPECT_EQ(t.clicks.size(), 2u);

	// With the right button and no help overlay: no lamp test.
	t.host.press(CPoint(100, 55), kRButton);
	t.host.release(CPoint(100, 55), kRButton);
	EXPECT_EQ(t.clicks.size(), 2u);

	// A drag that changed the value tests no lamp, and clears the switch.
	t.host.move(CPoint(100, 145), 0);
	t.host.press(CPoint(100, 145));
	t.host.move(CPoint(100, 160));
	t.host.release(CPoint(100, 160));
	ASSERT_EQ(t.clicks.size(), 3u);
	EXPECT_EQ(t.clicks[2].clickedSwitch, 0);
	EXPECT_LT(t.clicks[2].value, 1.f);
}

// The reset of a double click reports the default once, with no switch of
// an earlier lamp click riding along, and the move that follows at the
// press point does not undo it.
TEST(GestureSwitches, DoubleClickResetsOnceToTheDefault)
{
	Gesture t;
	t.record();
	t.view->setDefaultValue(0.25f);
	t.view->setValue(0.8f);
	t.host.press(CPoint(100, 60));
	t.host.release(CPoint(100, 60));
	ASSERT_EQ(t.clicks.size(), 1u);
	ASSERT_EQ(t.view->clickedSwitch, 1);
	t.clicks.clear();

	t.host.move(CPoint(100, 100), 0);
	CPoint where(100, 100);
	t.view->onMouseDown(where, CButtonState(kLButton | kDoubleClick));
	ASSERT_EQ(t.clicks.size(), 1u);
	EXPECT_EQ(t.clicks[0].value, 0.25f);
	EXPECT_EQ(t.clicks[0].clickedSwitch, 0);
	EXPECT_EQ(t.view->getValue(), 0.25f);
	// A small drag afterwards starts from the default.
	CPoint below(100, 103);
	t.view->onMouseMoved(below, CButtonState(kLButton));
	EXPECT_NEAR(t.view->getValue(), 0.24f, 1e-5);
}

TEST(GestureSwitches, RightClickWithHelpTogglesItAndChangesNothing)
{
	HeadlessFrame host(200, 200);
	auto* help = new QV_Help_View(CRect(0, 0, 100, 40), nullptr, 0, 1.f);
	host.frame->addView(help);
	registerHelpViewOfFrame(host.frame, help);
	RecordingListener listener;
	auto* view = new GestureSwitches(CRect(50, 50, 150, 150), &listener, GestureSwitches::kTag, 1.f);
	host.frame->addView(view);
	view->setCanSee(true);
	view->setValue(1.f);
	host.press(CPoint(100, 55), kRButton);
	host.release(CPoint(100, 55), kRButton);
	EXPECT_EQ(help->helpItem, static_cast<QVExt*>(view));
	EXPECT_TRUE(listener.reports.empty());
	registerHelpViewOfFrame(host.frame, nullptr);
}

TEST(GestureSwitches, DisabledIgnoresTheMouse)
{
	Gesture t;
	t.view->setEnabled(false);
	CPoint p(100, 55);
	EXPECT_EQ(t.view->onMouseDown(p, CButtonState(kLButton)), kMouseEventNotHandled);
	EXPECT_EQ(t.view->onMouseUp(p, CButtonState(kLButton)), kMouseEventNotHandled);
	EXPECT_TRUE(t.listener.reports.empty());
}
