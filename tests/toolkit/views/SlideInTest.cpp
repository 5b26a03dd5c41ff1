// The slide-in container: its timer computes the next position, the owner's
// tick applies it with doReize.

#include "tests/toolkit/views/ViewsTestSupport.h"

#include "toolkit/views/QVSlideInContainer.h"

#include <gtest/gtest.h>

using namespace views_test;

namespace {

// A panel slides in and out of an 800 wide window under a simulated clock. The timer only computes
// a target, one eighth of the width further along, and `doReize` applies and consumes it, so both
// have to run for the panel to move. `direction` is 1 on the way in, -1 on the way out and 0 at
// rest. Each applied step builds the children again, which this class counts.
class Panel : public QVSlideInContainer
{
public:
	Panel() : QVSlideInContainer(CRect(0, 0, 400, 300), 1.f, nullptr, nullptr) {}
	int builds = 0;
	void addChildren() override { ++builds; }
};

class SlideIn : public ::testing::Test
{
protected:
	HeadlessFrame window{800, 600};
	// Starts outside the frame; each test adds it as its first step, which hands over ownership
	// and starts the slide.
	Panel* panel = new Panel;

	// One owner tick: 50 ms of timer ticks, then the step is applied.
	void ownerTick(uint64_t ms = 10)
	{
		// Time has to pass first: the timer sets the target that `doReize` then applies. The
		// default of 10 ms is one timer tick.
		window.loop.advance(ms);
		panel->doReize();
	}
};

TEST_F(SlideIn, SlidesInFromTheLeftInEighthsAndRests)
{
	window.frame->addView(panel);
	EXPECT_EQ(panel->home, CRect(0, 0, 400, 300));
	// The width is 400, so an eighth is 50: the panel is put at -400 and moves to -350 during the
	// attach. Seven steps then remain to reach 0.
	EXPECT_EQ(panel->getViewSize(), CRect(-350, 0, 50, 300)) << "one width left, then at once one eighth in";
	EXPECT_EQ(panel->direction, 1);
	for (int step = 1; step <= 7; ++step)
	{
		ownerTick();
		EXPECT_EQ(panel->getViewSize(), CRect(-350 + 50 * step, 0, 50 + 50 * step, 300)) << "step " << step;
	}
	EXPECT_TRUE(panel->timer->isRunning());
	// The eighth tick finds the panel at its place, moves nothing, sets the direction to 0 and
	// stops the timer.
	ownerTick();
	EXPECT_EQ(panel->getViewSize(), CRect(0, 0, 400, 300));
	EXPECT_EQ(panel->direction, 0);
	EXPECT_FALSE(panel->timer->isRunning());
	EXPECT_EQ(panel->designRect, CRect(0, 0, 400, 300));
}

TEST_F(SlideIn, MovesAtMostOneStepPerOwnerTick)
{
	window.frame->addView(panel);
	ownerTick(50); // five timer ticks, one step
	// The timer computes from where the panel is, and that does not change between its ticks. All
	// five give -350 + 50 = -300, and the step is applied once.
	EXPECT_EQ(panel->getViewSize(), CRect(-300, 0, 100, 300));
	const int builds = panel->builds;
	panel->doReize();
	EXPECT_EQ(panel->getViewSize(), CRect(-300, 0, 100, 300)) << "the target was consumed";
	EXPECT_EQ(panel->builds, builds) << "no target pending: nothing happens";
}

TEST_F(SlideIn, EveryAppliedStepRebuildsTheChildren)
{
	window.frame->addView(panel);
	EXPECT_EQ(panel->builds, 3) << "attach, the move one width left, the first eighth";
	for (int i = 0; i < 8; ++i)
		ownerTick();
	// Eight ticks but seven builds, as the last one only ends the slide and applies no step.
	EXPECT_EQ(panel->builds, 3 + 7);
}

TEST_F(SlideIn, SlideInWaitsUntilTheContainerIsFullyIn)
{
	window.frame->addView(panel);
	ownerTick();
	ASSERT_LT(panel->getViewSize().left, 0);
	// The panel is at -300 here, so the call must leave the running slide alone and not turn it
	// round.
	panel->slideIn(false);
	EXPECT_EQ(panel->direction, 1) << "a left edge below 0: nothing happens";
}

TEST_F(SlideIn, ADelayedSlideBackWaitsHalfASecondThenStepsEveryTick)
{
	window.frame->addView(panel);
	for (int i = 0; i < 8; ++i)
		ownerTick();
	ASSERT_EQ(panel->direction, 0);
	panel->slideIn(true);
	EXPECT_EQ(panel->direction, -1);
	// The first tick comes only after 500 ms, so at 490 there is no target to apply. The next 10
	// ms complete the wait, and the timer then goes over to 10 ms.
	ownerTick(490);
	EXPECT_EQ(panel->getViewSize(), CRect(0, 0, 400, 300));
	ownerTick(10);
	EXPECT_EQ(panel->getViewSize(), CRect(-50, 0, 350, 300));
	EXPECT_EQ(panel->timer->getFireTime(), 10u);
	for (int i = 0; i < 7; ++i)
		ownerTick();
	EXPECT_EQ(panel->getViewSize(), CRect(-400, 0, 0, 300));
	EXPECT_TRUE(panel->timer->isRunning());
	ownerTick();
	EXPECT_EQ(panel->direction, 0);
	EXPECT_FALSE(panel->timer->isRunning());
	EXPECT_EQ(panel->getViewSize(), CRect(-400, 0, 0, 300)) << "it rests once it has left the window";
}

TEST_F(SlideIn, AWindowResizeWhileNotFullyInPutsHomeOneWidthRight)
{
	window.frame->addView(panel);
	for (int i = 0; i < 8; ++i)
		ownerTick();
	panel->slideIn(false);
	for (int i = 0; i < 3; ++i)
		ownerTick();
	ASSERT_EQ(panel->getViewSize(), CRect(-150, 0, 250, 300));
	window.render();
	window.resize(1600, 1200);
	EXPECT_EQ(panel->getViewSize(), CRect(-300, 0, 500, 600));
	// With the left edge below 0, home is the current rectangle moved right by its width of 800:
	// -300 + 800 = 500 and 500 + 800 = 1300.
	EXPECT_EQ(panel->home, CRect(500, 0, 1300, 600));

	window.resize(800, 600);
	// At 800 wide the scale is 1 again, so the rectangle goes into the design as it is. The left
	// edge is now 0, and the next resize takes the doubled rectangle itself as home.
	panel->setViewSize(CRect(0, 0, 400, 300), true, true);
	window.resize(1600, 1200);
	EXPECT_EQ(panel->home, CRect(0, 0, 800, 600)) << "fully in: home is where it is";
}

} // namespace
