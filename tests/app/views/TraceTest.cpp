// The input trace's rings and what one trace draw hands to the drawer.

#include "app/views/CubicCurveWithWaveform.h"

#include "tests/app/views/ViewsTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>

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

TEST(Trace, LinesAndDotsStayOutOfTheKeptOutRects)
{
	auto trace = std::make_unique<ScrollingViewExt>(nullptr);
	// A flat level through the box, a steep jump inside it, a gated
	// position trace and a splash in every sample.
	for (int i = 0; i < 200; ++i)
		trace->appendSample(i == 150 ? 0.9f : 0.5f, 0.45f, 1, 0.5f, 0x40);
	const CRect r(0, 0, 200, 100);
	const CRect box(40, 40, 120, 60);
	const float s = 2.f;
	const double pad = ((s - 1) * 0.5 + 1) / 2;

	struct Clipped : Counting
	{
		std::vector<Line> positionLines;
		void positionLine(const CPoint& a, const CPoint& b) override { positionLines.push_back({a, b}); }
	} c;
	trace->traceInto(r, s, c, std::span<const CRect>(&box, 1));

	CRect grown = box;
	grown.extend(pad - 1e-9, pad - 1e-9);
	const auto entersBox = [&](const Counting::Line& l) {
		for (int i = 0; i <= 16; ++i)
		{
			const CPoint p(l.a.x + (l.b.x - l.a.x) * i / 16, l.a.y + (l.b.y - l.a.y) * i / 16);
			if (p.x > grown.left && p.x < grown.right && p.y > grown.top && p.y < grown.bottom)
				return true;
		}
		return false;
	};
	double levelLeft = r.right, levelRight = r.left;
	for (const auto& l : c.levels)
	{
		EXPECT_FALSE(entersBox(l)) << l.a.x << "," << l.a.y << " - " << l.b.x << "," << l.b.y;
		levelLeft = std::min({levelLeft, l.a.x, l.b.x});
		levelRight = std::max({levelRight, l.a.x, l.b.x});
	}
	for (const auto& l : c.positionLines)
		EXPECT_FALSE(entersBox(l));
	ASSERT_FALSE(c.positionLines.empty());
	// The trace still runs on both sides of the box, up to its padded edges.
	EXPECT_LT(levelLeft, box.left);
	EXPECT_GT(levelRight, box.right);
	const auto reaches = [&](double x) {
		return std::any_of(c.levels.begin(), c.levels.end(), [&](const Counting::Line& l) {
			return std::fabs(l.a.x - x) < 1e-6 || std::fabs(l.b.x - x) < 1e-6;
		});
	};
	EXPECT_TRUE(reaches(box.left - pad));
	EXPECT_TRUE(reaches(box.right + pad));
	ASSERT_FALSE(c.dots.empty());
	for (const CRect& d : c.dots)
		EXPECT_FALSE(d.rectOverlap(box));
}

// The curve over its trace as the jack page shows it: clear background on
// the dark panel, the trace plain white, at the page's scale.
class TraceUnderLabels : public ::testing::Test
{
protected:
	static constexpr float kScale = 2.f;
	toolkit_test::HeadlessFrame host{340, 280, CColor(41, 25, 13, 255)};
	CubicCurveWithWaveform* curve = nullptr;

	void SetUp() override
	{
		curve = new CubicCurveWithWaveform(CRect(10, 10, 330, 270), nullptr, 1, kScale);
		curve->backColour = CColor(255, 255, 255, 0);
		curve->levelShading = false;
		curve->setCurveOn(true);
		host.frame->addView(curve);
	}

	// Fills the rings with a flat level through the middle of a label's plate
	// and a splash at that height in every fourth sample.
	void traceThrough(bool end)
	{
		const CRect plate = curve->labelRect(curve->getViewSize(), end);
		const CRect r = ScrollingViewExt::traceRect(curve->getViewSize(), kScale);
		const float level = static_cast<float>((r.bottom - plate.getCenter().y) / r.getHeight());
		for (int i = 0; i < 1000; ++i)
			curve->appendSample(level, 0, 0, i % 4 == 0 ? level : 0.f, 0);
	}

	// The pixels inside a plate (its frame left aside) that differ from the
	// same frame drawn without the trace.
	int tracePixelsOnPlate(bool end)
	{
		CRect inside = curve->labelRect(curve->getViewSize(), end);
		inside.inset(kScale + 1, kScale + 1);
		curve->setShowTrace(false);
		auto without = host.render();
		curve->setShowTrace(true);
		auto with = host.render();
		int differing = 0;
		for (int y = static_cast<int>(inside.top); y < inside.bottom; ++y)
			for (int x = static_cast<int>(inside.left); x < inside.right; ++x)
			{
				const CColor a = toolkit_test::pixelAt(with, x, y);
				const CColor b = toolkit_test::pixelAt(without, x, y);
				if (std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue) > 6)
					++differing;
			}
		return differing;
	}
};

TEST_F(TraceUnderLabels, NoLabelPlateIsCrossedAtAnyLevel)
{
	const struct
	{
		float start, end;
		bool throughEnd;
	} rows[] = {
	    {0.f, 1.f, false},   // the resting trace along the bottom, under "Min: 0"
	    {0.f, 1.f, true},    // a level at the top, under "Max: 127"
	    {0.4f, 0.9f, false}, // labels moved in by the levels
	    {0.4f, 0.9f, true},
	};
	for (const auto& row : rows)
	{
		SCOPED_TRACE(::testing::Message()
		             << row.start << ".." << row.end << (row.throughEnd ? " end" : " start"));
		curve->setStartLevel(row.start);
		curve->setEndLevel(row.end);
		traceThrough(row.throughEnd);
		EXPECT_EQ(tracePixelsOnPlate(row.throughEnd), 0);
	}
}

TEST_F(TraceUnderLabels, WithoutTheCurveTheTraceRunsThrough)
{
	// The ribbon's hi-hat view hides the curve and with it the labels: the
	// trace then keeps its whole width, and gives way again once they return.
	traceThrough(false);
	curve->setShowCurve(false);
	EXPECT_GT(tracePixelsOnPlate(false), 0);
	curve->setShowCurve(true);
	EXPECT_EQ(tracePixelsOnPlate(false), 0);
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
