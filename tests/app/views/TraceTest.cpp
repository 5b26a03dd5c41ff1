// The input trace's rings and what one trace draw hands to the drawer.

#include "app/views/CubicCurveWithWaveform.h"

#include "tests/app/views/ViewsTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace VSTGUI;

namespace {

struct Counting : ScrollingViewExt::Drawer
{
	struct Line
	{
		CPoint a, b;
	};
	std::vector<Line> levels;
	int positions = 0;
	std::vector<CRect> dots;

	void levelLine(const CPoint& a, const CPoint& b, float) override { levels.push_back({a, b}); }
	void positionLine(const CPoint&, const CPoint&) override { ++positions; }
	void splashDot(const CRect& dot) override { dots.push_back(dot); }
};

TEST(TraceRing, WrapsAtAThousand)
{
	ScrollingViewExt::Ring<float> ring;
	for (int i = 0; i < 1200; ++i)
		ring.append(static_cast<float>(i));
	EXPECT_EQ(ring.count, 1000u);
	EXPECT_EQ(ring.writeIndex, 200u);
	EXPECT_EQ(ring.newest(), ring.data[199]);
	EXPECT_EQ(ring.newest(), 1199.f);
	EXPECT_EQ(ring.newest(999), 200.f);

	ScrollingViewExt::Ring<float> full;
	for (int i = 0; i < 1000; ++i)
		full.append(static_cast<float>(i));
	EXPECT_EQ(full.writeIndex, 0u);
	EXPECT_EQ(full.newest(), full.data[999]);
}

TEST(Trace, ASteepJumpIsDrawnInSteps)
{
	auto trace = std::make_unique<ScrollingViewExt>(nullptr);
	trace->appendSample(0.f, 0, 0, 0, 0);
	trace->appendSample(0.3f, 0, 0, 0, 0);
	Counting c;
	trace->traceInto(CRect(0, 0, 200, 100), 1.f, c);
	int jump = 0;
	for (const auto& l : c.levels)
		if (l.a != l.b)
			++jump;
	EXPECT_EQ(jump, 6);
	EXPECT_EQ(c.positions, 0); // no gate, no position trace
}

TEST(Trace, ANarrowRectDrawsWhatFitsAndNoDotOutside)
{
	auto trace = std::make_unique<ScrollingViewExt>(nullptr);
	for (int i = 0; i < 1000; ++i)
		trace->appendSample(0.f, 0.5f, 1, 0.7f, 0x40);
	const CRect r(10, 10, 110, 60);
	Counting c;
	trace->traceInto(r, 2.f, c);
	EXPECT_EQ(c.levels.size(), 50u);
	EXPECT_EQ(c.positions, 50);
	ASSERT_EQ(c.dots.size(), 50u);
	for (const CRect& d : c.dots)
	{
		EXPECT_GE(d.left, r.left);
		EXPECT_LE(d.right, r.right);
		EXPECT_GE(d.top, r.top);
		EXPECT_LE(d.bottom, r.bottom);
	}
}

TEST(Trace, SplashGoesToTheNewestSampleOnly)
{
	auto trace = std::make_unique<ScrollingViewExt>(nullptr);
	trace->setNewestSplash(0.9f); // nothing appended yet: dropped
	EXPECT_EQ(trace->splashRing.count, 0u);
	trace->appendSample(0, 0, 0, 0, 0);
	trace->appendSample(0, 0, 0, 0, 0);
	trace->setNewestSplash(0.9f);
	trace->setNewestSplash(NAN);
	EXPECT_EQ(trace->splashRing.newest(), 0.9f);
	EXPECT_EQ(trace->splashRing.newest(1), 0.f);
}

TEST(Trace, HiddenTraceKeepsItsSamples)
{
	toolkit_test::HeadlessFrame host(220, 180);
	auto* curve = new CubicCurveWithWaveform(CRect(0, 0, 200, 160), nullptr, 1, 1.f);
	host.frame->addView(curve);
	EXPECT_TRUE(curve->showTrace);
	EXPECT_TRUE(curve->levelShading);
	curve->appendSample(0.5f, 0, 0, 0, 0);
	curve->setShowTrace(false);
	host.render();
	EXPECT_EQ(curve->levelRing.count, 1u);
}

} // namespace
