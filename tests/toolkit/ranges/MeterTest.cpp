// Level meter fades on the fake run loop.

#include "tests/toolkit/ranges/RangesTestSupport.h"

#include "toolkit/ranges/QVMeters.h"

using namespace ranges_test;

namespace {

class BasicMeter : public ::testing::Test
{
protected:
	BasicMeter() : h(200, 100), meter(new QVBasicMeter(CRect(0, 0, 100, 20), 1)) { h.frame->addView(meter); }

	HeadlessFrame h;
	QVBasicMeter* meter;
};

TEST_F(BasicMeter, FadeFallsInSteps)
{
	meter->setMeter(0.9f);
	h.render(); // the drawing starts the timer
	EXPECT_DOUBLE_EQ(meter->level, 1.0);
	// (elapsed ms, expected fade level)
	const std::vector<std::pair<int, double>> table = {
	    {20, 0.8}, {120, 0.6}, {120, 0.4}, {120, 0.2}, {120, 0.0}};
	for (const auto& [ms, expected] : table)
	{
		h.loop.advance(ms);
		EXPECT_NEAR(meter->level, expected, 1e-6) << ms;
	}
	h.loop.advance(120);
	EXPECT_EQ(meter->level, 0.0);
	ASSERT_NE(meter->timer, nullptr);
	EXPECT_FALSE(meter->timer->isRunning());
}

TEST_F(BasicMeter, ZeroLevelIsIgnored)
{
	meter->setMeter(0.5f);
	meter->setMeter(0.f);
	EXPECT_FLOAT_EQ(meter->meterLevel, 0.5f);
}

TEST_F(BasicMeter, PeakStyleKeepsTheHeldPeak)
{
	meter->setStyle(3);
	meter->setMeter(0.9f);
	h.render();
	h.loop.advance(20); // fade 0.8: held height 0.72
	meter->setMeter(0.7f);
	EXPECT_FLOAT_EQ(meter->meterLevel, 0.9f);
	meter->setMeter(0.75f);
	EXPECT_FLOAT_EQ(meter->meterLevel, 0.75f);
}

TEST_F(BasicMeter, HiddenMeterStoresWithoutRestartingTheFade)
{
	meter->setCanSee(false);
	meter->setMeter(0.6f);
	EXPECT_FLOAT_EQ(meter->meterLevel, 0.6f);
	EXPECT_FALSE(meter->startRequested);
	EXPECT_EQ(meter->level, 0.0);
}

// A press lights the meter at 0.8, level and value, whatever it showed and
// whatever the button: the quick check that a meter draws without a unit
// sending levels. It is meant, so it stays.
TEST_F(BasicMeter, PressLightsItAtEightTenths)
{
	meter->setValue(0.2f);
	meter->setMeter(0.3f);
	EXPECT_EQ(h.press(CPoint(50, 10), kRButton), kMouseEventHandled);
	EXPECT_FLOAT_EQ(meter->meterLevel, 0.8f);
	EXPECT_FLOAT_EQ(meter->value, 0.8f);
}

class NewMeter : public ::testing::Test
{
protected:
	NewMeter() : h(100, 100), meter(new QVNewMeter(CRect(0, 0, 10, 80))) { h.frame->addView(meter); }

	HeadlessFrame h;
	QVNewMeter* meter;
};

TEST_F(NewMeter, HoldsThenFadesOutInTwentySteps)
{
	meter->setValue(0.5f);
	h.render();
	EXPECT_FLOAT_EQ(meter->fade, 1.f);
	h.loop.advance(149);
	EXPECT_FLOAT_EQ(meter->fade, 1.f);
	h.loop.advance(1 + 9 * 20);
	EXPECT_FLOAT_EQ(meter->fade, 0.5f);
	// Not drawn any more: the timer still stops itself.
	h.loop.advance(10 * 20);
	EXPECT_FLOAT_EQ(meter->fade, 0.f);
	EXPECT_FALSE(meter->timer->isRunning());
	h.loop.advance(1000);
	EXPECT_FLOAT_EQ(meter->fade, 0.f);
}

TEST_F(NewMeter, UpdatesEvery100MillisecondsKeepFullStrength)
{
	for (int i = 0; i < 10; ++i)
	{
		meter->setValue(0.7f);
		h.render();
		h.loop.advance(100);
		EXPECT_FLOAT_EQ(meter->fade, 1.f) << i;
	}
}

TEST_F(NewMeter, ResizeRebuildsTheImage)
{
	meter->setValue(1);
	h.render();
	ASSERT_NE(meter->image, nullptr);
	EXPECT_EQ(meter->image->getWidth(), 10);
	meter->CView::setViewSize(CRect(0, 0, 20, 80));
	meter->afterResize();
	EXPECT_EQ(meter->image, nullptr);
	h.render();
	ASSERT_NE(meter->image, nullptr);
	EXPECT_EQ(meter->image->getWidth(), 20);
}

} // namespace
